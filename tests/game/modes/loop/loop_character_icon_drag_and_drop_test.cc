/*
 * Drives the icon drag by pushing pointer events into the engine's input and stepping frames, so
 * that press, hold, move and lift travel through the UI. The fixture adds an overlay canvas with
 * the drag layer to the loop stage, and each test puts its own icon buttons on that canvas. A held
 * free icon lends its picture to the layer and the place of the lift decides the slot, while a
 * short press fills the selected slot. An icon that already sits in a slot answers a hold by
 * highlighting that slot.
 */
#include "game/modes/loop/loop_character_icon_drag_and_drop.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/scenes/scene_widgets.h"
#include "tests/game/modes/loop/loop_stage_fixture.h"

namespace tapline {
namespace {

constexpr int kFinger = 2;

// The stage under an overlay canvas holding a row of icon buttons along the bottom and the drag layer.
class LoopCharacterIconDragAndDropTest : public testing::LoopStageTest {
 protected:
  LoopCharacterIconDragAndDropTest() {
    canvas = engine::CreateUiObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* layerObject = engine::CreateUiObject("DragLayer", canvas->GetTransform());
    auto* layerRect = layerObject->GetComponent<engine::RectTransform>();
    // With anchors and pivot in the lower left corner, the layer measures positions from the same
    // corner as the icons.
    layerRect->SetAnchorMin({0, 0});
    layerRect->SetAnchorMax({0, 0});
    layerRect->SetPivot({0, 0});
    layerRect->SetSizeDelta({360, 640});
    layer = layerObject->AddComponent<LoopCharacterIconDragAndDrop>();
    engine::GameObject* image = engine::CreateUiObject("DragImage", layerObject->GetTransform());
    image->GetComponent<engine::RectTransform>()->SetSizeDelta({60, 60});
    layer->iconImage = image->AddComponent<engine::UiImage>();
    // The picture rides under the finger, so as a raycast target it would lie between the pointer
    // and whatever is beneath it.
    layer->iconImage->SetRaycastTarget(false);
    layer->canvas = canvas->GetComponent<engine::Canvas>();
    layer->Hide();
    controller->currentLoopCharacterIconDragAndDrop = layer;
  }

  // An icon button at (x, 60) on screen.
  LoopCharacterIcon* IconAt(float x, LoopCharacter* character) {
    engine::GameObject* object = engine::CreateUiObject("Icon", canvas->GetTransform());
    auto* rect = object->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetSizeDelta({60, 60});
    rect->SetAnchoredPosition({x, 60});
    auto* icon = object->AddComponent<LoopCharacterIcon>();
    icon->character = character;
    icon->icon = object->AddComponent<engine::UiImage>();
    Bind(object->AddComponent<engine::Button>(), icon, "OnClick");
    // Call order sets the index in this list: the second icon made is entry 1, which the long
    // touch test relies on.
    controller->loopCharacterIcons.emplace_back(icon);
    return icon;
  }
  void Press(engine::Vector2 at) { engine::Input::State().PushPointerDown(kFinger, at); }
  void MoveTo(engine::Vector2 at) { engine::Input::State().PushPointerMove(kFinger, at); }
  void Lift(engine::Vector2 at) { engine::Input::State().PushPointerUp(kFinger, at); }

  engine::GameObject* canvas = nullptr;
  LoopCharacterIconDragAndDrop* layer = nullptr;
};

TEST_F(LoopCharacterIconDragAndDropTest, AHeldIconDroppedOnASlotGoesIntoThatSlot) {
  StartStage();
  LoopCharacterIcon* drums = IconAt(60, Template("Drums", 1));
  controller->SelectSlot(slots[0]);
  Press({60, 60});
  // At 60 steps a second, 20 steps hold the finger for about 0.33 s, past the 0.2 s that part a
  // tap from a hold.
  Step(20);
  ASSERT_TRUE(layer->isDragging);
  EXPECT_FALSE(drums->icon->GetGameObject()->ActiveSelf()) << "the icon's picture rides under the finger";
  for (int i = 1; i <= 6; ++i) {
    // The cast keeps i / 6 out of integer division, which would give 0 for the first five moves
    // and then jump the whole way at once.
    MoveTo(engine::Vector2(60, 60) + (ScreenOf(4) - engine::Vector2(60, 60)) * (static_cast<float>(i) / 6));
    Step();
  }
  Lift(ScreenOf(4));
  Step(3);
  EXPECT_EQ(slots[4]->icon.Get(), drums) << "the drop's slot wins over the selected one";
  EXPECT_TRUE(slots[0]->IsDefaultCharacter());
  EXPECT_FALSE(layer->isDragging);
  EXPECT_TRUE(drums->icon->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(layer->iconImage->GetGameObject()->ActiveSelf());
}

TEST_F(LoopCharacterIconDragAndDropTest, AQuickTapPlacesAndADropOutsideEverySlotChangesNothing) {
  StartStage();
  LoopCharacterIcon* drums = IconAt(60, Template("Drums", 1));
  LoopCharacterIcon* bass = IconAt(160, Template("Bass", 1));
  controller->SelectSlot(slots[1]);
  Press({60, 60});
  // Three steps are about 0.05 s, well inside the limit for a tap.
  Step(3);
  Lift({60, 60});
  Step(3);
  EXPECT_FALSE(layer->isDragging);
  EXPECT_EQ(slots[1]->icon.Get(), drums) << "a press shorter than 0.2 s is a tap";

  Press({160, 60});
  Step(20);
  MoveTo({300, 600});
  Step(2);
  Lift({300, 600});
  Step(3);
  // A drop that hits no slot must not fall back to the selected one, and the hidden picture has to
  // return to its button.
  EXPECT_FALSE(bass->IsSelected());
  EXPECT_TRUE(bass->icon->GetGameObject()->ActiveSelf());
}

TEST_F(LoopCharacterIconDragAndDropTest, ALongTouchOnAPlacedIconHighlightsItsSlotAndKeepsItPlaced) {
  StartStage();
  LoopCharacterIcon* drums = IconAt(60, Template("Drums", 1));
  IconAt(160, Template("Bass", 1));
  // A preset target slot lets OnClick place the icon without touching the selection.
  drums->tempSlot = slots[2];
  drums->OnClick();
  controller->loopCharacterIcons[1]->tempSlot = slots[3];
  controller->loopCharacterIcons[1]->OnClick();
  Press({60, 60});
  Step(20);
  EXPECT_TRUE(drums->isLongTouch);
  EXPECT_EQ(slots[3]->character->spriteRenderer->GetColor().a, 0.5f) << "the others are dimmed";
  EXPECT_EQ(slots[2]->character->spriteRenderer->GetColor().a, 1.0f);
  Lift({60, 60});
  Step(3);
  // Without that exception the lift would count as a tap, and a tap on a placed icon takes it out
  // of its slot.
  EXPECT_TRUE(drums->IsSelected()) << "the tap of the lift is ignored";
  EXPECT_FALSE(drums->isLongTouch);
  EXPECT_EQ(slots[3]->character->spriteRenderer->GetColor().a, 1.0f);
}

}  // namespace
}  // namespace tapline
