// The loop stage's interface at start-up: the top bar in the safe area, the icon list's view, the drag
// layer, and the landscape layout with its icon strip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/catalogue/level_controller.h"
#include "game/modes/loop/loop_character_icon_drag_and_drop.h"
#include "game/modes/loop/loop_game_top_bar_menu_ui.h"
#include "game/modes/loop/music_loop_game_controller.h"
#include "game/scenes/loop_scene_content.h"
#include "game/scenes/scene_widgets.h"
#include "tests/game/modes/loop/loop_stage_fixture.h"

namespace tapline {
namespace {

// The stage under a container with the screen's canvas beside it: a safe area holding the icon list (a
// scroll view with three icons), an old panel that the set-up clears and a kept one tagged "LayerSkip".
class MusicLoopGameSetupTest : public testing::LoopStageTest {
 protected:
  // Builds the whole interface but does not start the stage. Each test can still change the game
  // mode, the flags or the song before StartStage, which is when the layout is chosen.
  MusicLoopGameSetupTest() {
    RegisterLoopContent();
    level = MakeLevel();
    engine::GameObject* container = engine::GameObject::Create("Container");
    stage->GetTransform()->SetParent(container->GetTransform(), false);
    // The 3 given here is also the sorting order expected of the canvas that the landscape layout
    // adds.
    canvas = MakeScreenCanvas("Canvas", 3);
    canvas->GetTransform()->SetParent(container->GetTransform(), false);
    safeArea = MakeRect("SafeArea", canvas->GetTransform(), {0, 0}, {1, 1})->GetTransform();
    MakeRect("OldBar", safeArea, {0, 0.9f}, {1, 1});
    MakeRect("Kept", safeArea, {0, 0}, {1, 0.1f})->GetGameObject()->SetTag("LayerSkip");
    engine::RectTransform* iconsRect = MakeRect("Icons", safeArea, {0, 0}, {1, 0.4f});
    iconsRect->GetGameObject()->AddComponent<engine::ScrollRect>();
    icons = iconsRect->GetGameObject();
    // The icon objects are called Icon0, Icon1 and Icon2 in the order of this loop, whatever their
    // characters are named. The landscape test relies on those names to check the order after the
    // move.
    for (const char* name : {"A", "B", "C"}) {
      LoopCharacterIcon* icon = Icon(Template(name, 1));
      icon->GetTransform()->SetParent(icons->GetTransform(), false);
    }
    // The landscape layout scales and moves the stage's first child, not the stage object itself,
    // so that child is remembered for the checks.
    engine::GameObject* first = stage->GetTransform()->GetChild(0)->GetGameObject();
    firstChild = first->GetTransform();
  }

  // Names come in sibling order, so comparing the whole list checks the order as well as which
  // children are left.
  std::vector<std::string> ChildNames(const engine::Transform* parent) {
    std::vector<std::string> names;
    for (int i = 0; i < parent->ChildCount(); ++i)
      names.push_back(parent->GetChild(i)->GetGameObject()->Name());
    return names;
  }

  LevelController* level = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::Transform* safeArea = nullptr;
  engine::GameObject* icons = nullptr;
  engine::Transform* firstChild = nullptr;
};

TEST_F(MusicLoopGameSetupTest, ThePortraitSetUpPutsTheTopBarInTheClearedSafeArea) {
  StartStage();
  Step();
  EXPECT_EQ(controller->gameCanvas.Get(), canvas);
  // OldBar is gone and Kept stays because of its tag. Icons has no such tag and survives as well,
  // and the new bar is added after both.
  EXPECT_EQ(ChildNames(safeArea), (std::vector<std::string>{"Kept", "Icons", "WumbixGameUI"}));
  LoopGameTopBarMenuUI* bar = controller->loopGameTopBarMenuUI.Get();
  ASSERT_NE(bar, nullptr);
  auto* rect = bar->GetGameObject()->GetComponent<engine::RectTransform>();
  // Zero offsets on both corners mean that the bar fills exactly the area its anchors span.
  EXPECT_EQ(rect->OffsetMin(), (engine::Vector2{0, 0}));
  EXPECT_EQ(rect->OffsetMax(), (engine::Vector2{0, 0}));
  EXPECT_EQ(clock->timeBar.Get(), bar->timeBar.Get()) << "the clock fills the bar's ring";
  EXPECT_EQ(controller->listIconScrollRect.Get(), icons->GetComponent<engine::ScrollRect>());
  LoopCharacterIconDragAndDrop* layer = controller->currentLoopCharacterIconDragAndDrop.Get();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->canvas.Get(), canvas);
  EXPECT_EQ(layer->GetTransform()->Parent(), canvas->GetTransform());
  // The drag layer's size depends on the layout: 360 by 640 here, with the two sides exchanged in
  // landscape.
  EXPECT_EQ(layer->GetGameObject()->GetComponent<engine::RectTransform>()->SizeDelta(),
            (engine::Vector2{360, 640}));
  EXPECT_FALSE(layer->isDragging);
  EXPECT_EQ(firstChild->LocalScale(), (engine::Vector3{1, 1, 1})) << "portrait leaves the stage alone";
}

TEST_F(MusicLoopGameSetupTest, TheLandscapeLayoutMovesTheIconsLastFirstAndEnlargesTheStage) {
  // Has to come before StartStage, because start-up reads the mode to decide between the two
  // layouts.
  level->gameMode = GameMode::FreePlayLandscape;
  engine::GameObject* adIcons = engine::GameObject::Create("IconsAds");
  LoopCharacterIcon* advertised = Icon(Template("Bonus", 1));
  advertised->GetTransform()->SetParent(adIcons->GetTransform(), false);
  StartStage();
  Step();
  EXPECT_FALSE(icons->ActiveSelf()) << "the portrait list hides";
  engine::Canvas* wide = controller->landscapeCanvas.Get();
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->SortingOrder(), 3);
  const engine::Transform* strip = controller->loopCharacterIconParentLandscape.Get();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->GetGameObject()->Name(), "WumbixLandscapeIconContent");
  // The move reverses the list: Icon0, Icon1, Icon2 in the portrait view become Icon2, Icon1,
  // Icon0 in the strip.
  EXPECT_EQ(ChildNames(strip), (std::vector<std::string>{"Icon2", "Icon1", "Icon0"}));
  EXPECT_EQ(advertised->GetTransform()->Parent(), adIcons->GetTransform()) << "ad icons stay";
  EXPECT_EQ(controller->IndexOfIcon(advertised), -1);
  LoopGameTopBarMenuUI* bar = controller->loopGameTopBarMenuUI.Get();
  ASSERT_NE(bar, nullptr);
  const engine::Transform* wideSafeArea = wide->GetTransform()->Find("SafeArea");
  ASSERT_NE(wideSafeArea, nullptr);
  // The bar belongs to the safe area of the new canvas, not to the portrait one that the fixture
  // built.
  EXPECT_EQ(bar->GetTransform()->Parent(), wideSafeArea);
  EXPECT_FLOAT_EQ(wideSafeArea->GetGameObject()->GetComponent<engine::RectTransform>()->OffsetMin().y, 10.0f)
      << "no banner: 10 over the edge";
  // Applies to every slot, empty ones included, so a slot filled later already has its selection
  // marker at the landscape height.
  for (const LoopCharacterSlot* slot : slots)
    EXPECT_FLOAT_EQ(slot->gSelected->GetTransform()->LocalPosition().y, 5);
  // The stage content doubles in size and moves down by 1.5, both on the first child. The portrait
  // test checks that the scale stays at 1.
  EXPECT_EQ(firstChild->LocalScale(), (engine::Vector3{2, 2, 2}));
  EXPECT_EQ(firstChild->LocalPosition(), (engine::Vector3{0, -1.5f, 0}));
  // The strip is the scrolled content, and the scroll view sits on its parent. The controller must
  // point at this one, since the portrait list was hidden together with its icons.
  EXPECT_EQ(controller->listIconScrollRect.Get(),
            strip->Parent()->GetGameObject()->GetComponent<engine::ScrollRect>());
  LoopCharacterIconDragAndDrop* layer = controller->currentLoopCharacterIconDragAndDrop.Get();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->canvas.Get(), wide);
  EXPECT_EQ(layer->GetGameObject()->GetComponent<engine::RectTransform>()->SizeDelta(),
            (engine::Vector2{640, 360}));
}

TEST_F(MusicLoopGameSetupTest, ACustomInterfaceKeepsTheSafeAreaAndTheRotateButtonFollowsTheSong) {
  // With this flag the set-up clears nothing and adds no bar: OldBar stays although it lacks the
  // tag, and the controller's bar pointer remains null.
  controller->isUseCustomGameUI = true;
  engine::GameObject* rotate = engine::GameObject::Create("Rotate");
  controller->buttonRotate = rotate;
  // The song offers portrait alone, so there is no second layout to turn to and the rotate button
  // is hidden. The list needs at least one song for this line.
  level->listSong[0]->gameModesAvailable = {GameMode::FreePlay};
  StartStage();
  Step();
  EXPECT_EQ(ChildNames(safeArea), (std::vector<std::string>{"OldBar", "Kept", "Icons"}));
  EXPECT_EQ(controller->loopGameTopBarMenuUI.Get(), nullptr);
  EXPECT_FALSE(rotate->ActiveSelf()) << "a portrait-only song";
}

}  // namespace
}  // namespace tapline
