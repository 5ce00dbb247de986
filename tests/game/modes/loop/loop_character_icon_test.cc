/*
 * Checks what a tap on a character icon does to the slots, the selection, the icon's events, the
 * recorder and the icon's image. Taps are made by calling OnClick directly, without pointer input.
 * OnClick puts a free icon into its preset target slot or, without one, into the selected slot,
 * and takes a placed icon out again. The listeners added by the fixture write into one shared
 * list, so the order of events across several icons can be compared.
 */
#include "game/modes/loop/loop_character_icon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_image.h"
#include "tests/game/modes/loop/loop_stage_fixture.h"

namespace tapline {
namespace {

class LoopCharacterIconTest : public testing::LoopStageTest {
 protected:
  // An icon with an image and events noted in `events`.
  LoopCharacterIcon* Noted(const std::string& name) {
    LoopCharacter* character = Template(name, 1);
    LoopCharacterIcon* icon = Icon(character);
    icon->icon = icon->GetGameObject()->AddComponent<engine::UiImage>();
    // The name is captured by copy because the listener runs long after this call, when the
    // argument may already be gone.
    icon->onIconClickEvent.AddListener([this, name] { events.push_back(name + ":click"); });
    icon->onSelectEvent.AddListener([this, name] { events.push_back(name + ":select"); });
    icon->onUnSelectEvent.AddListener([this, name] { events.push_back(name + ":release"); });
    return icon;
  }
  std::vector<std::string> events;
};

TEST_F(LoopCharacterIconTest, ATapFillsTheSelectedSlotAndMovesTheSelectionToTheNextEmptyOne) {
  StartStage();
  LoopCharacterIcon* drums = Noted("Drums");
  LoopCharacterIcon* bass = Noted("Bass");
  controller->SelectSlot(slots[2]);
  drums->OnClick();
  EXPECT_EQ(slots[2]->icon.Get(), drums);
  EXPECT_EQ(drums->slot.Get(), slots[2]);
  // Slot 2 has just been filled and slots 0 and 1 are empty, so the search from the front finds 0.
  EXPECT_EQ(controller->GetSelectedSlot(), slots[0]) << "the first empty slot is selected next";

  // Selecting the occupied slot again makes the next tap a replacement: the new icon's click comes
  // first, then the old icon's release, then the new icon's select.
  controller->SelectSlot(slots[2]);
  bass->OnClick();
  EXPECT_FALSE(drums->IsSelected()) << "the slot's previous icon is released";
  EXPECT_EQ(slots[2]->icon.Get(), bass);
  EXPECT_EQ(events, (std::vector<std::string>{"Drums:click", "Drums:select", "Bass:click", "Drums:release",
                                              "Bass:select"}));
  // Now that the icon is placed, the same call works as a toggle and empties the slot.
  bass->OnClick();
  EXPECT_TRUE(slots[2]->IsDefaultCharacter());
  EXPECT_EQ(bass->slot.Get(), nullptr);
}

TEST_F(LoopCharacterIconTest, ADropTargetWinsOverTheSelectionAndLeavesItWhereItIs) {
  StartStage();
  LoopCharacterIcon* drums = Noted("Drums");
  controller->SelectSlot(slots[1]);
  drums->tempSlot = slots[5];
  drums->OnClick();
  EXPECT_EQ(slots[5]->icon.Get(), drums);
  // The target serves one tap only; if it stayed set, a later tap would ignore the selection.
  EXPECT_EQ(drums->tempSlot.Get(), nullptr);
  EXPECT_EQ(controller->GetSelectedSlot(), slots[1]);
}

TEST_F(LoopCharacterIconTest, TapsAreRecordedWithTheSlotEnteredOrLeftAndLongTouchesIgnored) {
  StartStage();
  LoopCharacterIcon* drums = Noted("Drums");
  LoopGameActionTrackingController& recorder = *LoopGameActionTrackingController::Instance();
  recorder.StartTracking();
  drums->isLongTouch = true;
  drums->OnClick();
  EXPECT_TRUE(events.empty()) << "a tap during a long touch raises nothing";
  drums->isLongTouch = false;
  drums->tempSlot = slots[3];
  drums->OnClick();
  drums->OnClick();
  for (LoopCharacterSlot* slot : slots) slot->SetCharacter(Template("Filler", 1));
  // A selected slot would accept the icon even when occupied, so filling the slots is not enough;
  // the selection has to go too.
  for (LoopCharacterSlot* slot : slots) slot->UnSelect();
  drums->OnClick();  // no slot can take it
  ASSERT_EQ(recorder.trackingDatas.size(), 3u);
  EXPECT_EQ(recorder.trackingDatas[0].slotIndex, 3);
  EXPECT_EQ(recorder.trackingDatas[1].slotIndex, 3) << "the slot it leaves";
  // The tap is still recorded although it changed nothing, with -1 standing for no slot.
  EXPECT_EQ(recorder.trackingDatas[2].slotIndex, -1);
  EXPECT_FALSE(drums->IsSelected());
}

TEST_F(LoopCharacterIconTest, TheImageShowsTheCharactersSpriteForTheState) {
  StartStage();
  LoopCharacterIcon* drums = Noted("Drums");
  // The character gets plain pointers, so these locals keep the sprites alive until the test ends.
  const auto lit = engine::Sprite::Owning(std::make_unique<engine::Texture2D>(4, 4));
  const auto dim = engine::Sprite::Owning(std::make_unique<engine::Texture2D>(4, 4));
  drums->character->icon = lit.get();
  drums->character->iconDie = dim.get();
  drums->tempSlot = slots[0];
  drums->OnClick();
  EXPECT_EQ(drums->icon->GetSprite(), lit.get());
  controller->UnSelectAllIcons();
  EXPECT_EQ(drums->icon->GetSprite(), dim.get());
  drums->OnUnSelect();
  EXPECT_EQ(events.back(), "Drums:release") << "releasing an unselected icon still raises its event";
}

}  // namespace
}  // namespace tapline
