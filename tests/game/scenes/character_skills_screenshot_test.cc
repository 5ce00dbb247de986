// The customisation view's player list drawn offscreen at 9:16 and 16:9 with character skills on: the chosen
// character's skills beside it, the coin skill's "x2", and a tap on a skill opening its description.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/core/game_config.h"
#include "game/gameplay/hud/skill_container_controller.h"
#include "game/gameplay/hud/skill_item_controller.h"
#include "game/menus/home/character_resource_collection_controller.h"
#include "game/menus/home/character_select_cell.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/scenes/screen_layout_checks.h"
#include "tests/support/label_checks.h"

namespace tapline {
namespace {

using testing::Coloured;
using testing::ExpectOnScreen;
using testing::Lit;
using testing::Overlap;

// Holds the steps both tests share: open the list, tap a character's cell, gather its skill
// buttons. ChooseCell comes after OpenPlayerList, since it searches the cells then on show, and
// Buttons after ChooseCell, since the buttons follow the character chosen.
class CharacterSkillsScreenshotTest : public testing::ShapedSceneTest {
 protected:
  CharacterSkillsScreenshotTest() : ShapedSceneTest("character_skills") {}

  // Uses EXPECT because ASSERT returns without a value, which a function returning a reference
  // can't do. The five frames after the tap let the view come up before its list is read.
  CharacterResourceCollectionController& OpenPlayerList() {
    EnterModeSelect();
    Step(2);
    EXPECT_TRUE(engine::testing::Tap(*world_, "BtnCustomise"));
    Step(5);
    return *ModeSelectController::ins->selectCharacterViewUI->listDorvins;
  }
  // Searches anew on each call: a new choice replaces the buttons, so pointers from before a
  // ChooseCell are not to be used after it.
  static std::vector<SkillItemController*> Buttons(const CharacterResourceCollectionController& list) {
    return list.skillContainer->container->GetGameObject()->GetComponentsInChildren<SkillItemController>();
  }
  // Taps the first row's cell of `index` (Mira is the second, Lumi the third).
  void ChooseCell(CharacterResourceCollectionController& list, int index) {
    // The row is found by its data index, not by its place among the active cells, and the cast
    // passes over cells of another type.
    for (engine::ListCell* shown : list.scroller->ActiveCells())
      if (auto* row = dynamic_cast<CharacterSelectCellMulti*>(shown); row && shown->DataIndex() == 0) {
        ASSERT_TRUE(engine::testing::Tap(*world_, row->cells[static_cast<size_t>(index)]->GetGameObject()));
      }
    Step(5);
  }

  // Set as the fixture is built, so the switch is on before a test opens a scene.
  testing::ConfigOverride<int> skills_{GameConfig::ENABLE_CHARACTER_SKILL, 1};
};

TEST_P(CharacterSkillsScreenshotTest, TheChosenCharactersSkillsShowBesideItAndATapTellsWhatOneDoes) {
  CharacterResourceCollectionController& list = OpenPlayerList();
  ChooseCell(list, 1);
  std::vector<SkillItemController*> buttons = Buttons(list);
  ASSERT_EQ(buttons.size(), 3u) << "Mira's three skills, the passive one too";
  // Taken before the popup opens: the ink and colour checks below read this frame.
  const engine::Image shown = Render("mira");
  for (SkillItemController* button : buttons) {
    ExpectOnScreen(button->GetGameObject());
    EXPECT_GT(Coloured(shown, button->icon->GetGameObject()), 100) << "its icon";
    EXPECT_FALSE(Overlap(button->GetGameObject(), list.tName->GetGameObject()));
    EXPECT_FALSE(Overlap(button->GetGameObject(), list.gCharacterAvatar.Get()));
    EXPECT_FALSE(Overlap(button->GetGameObject(), list.scroller->GetGameObject()));
  }
  EXPECT_EQ(buttons[2]->extraInfo->Text(), "x2");
  EXPECT_GT(Lit(shown, buttons[2]->extraInfo->GetGameObject()), 5) << "the coin skill's extra text";
  EXPECT_EQ(buttons[0]->extraInfo->Text(), "");

  ASSERT_TRUE(engine::testing::Tap(*world_, buttons[2]->GetGameObject()));
  Step(3);
  CommonPopup* popup = CommonPopup::ins();
  ASSERT_TRUE(popup->container->ActiveInHierarchy());
  EXPECT_EQ(popup->titleText->Text(), "Coin bonus");
  EXPECT_EQ(popup->messageText->Text(), "Earn x2 more coins at the end of the game.");
  Render("mira_coin_bonus");
  EXPECT_FALSE(buttons[2]->isTriggered) << "the list's buttons never trigger";

  // Another character's skills replace them, the default character's too.
  popup->container->SetActive(false);
  // The popup is put away first so that it can't take the tap. The counts run 3, 2, 1, so buttons
  // left from the last character would show: three kept and two added make 5.
  ChooseCell(list, 2);
  EXPECT_EQ(Buttons(list).size(), 2u) << "Lumi's two";
  ChooseCell(list, 0);
  EXPECT_EQ(Buttons(list).size(), 1u) << "the default character's healing";
}

TEST_P(CharacterSkillsScreenshotTest, WithSkillsOffTheListShowsNoSkillButtons) {
  // Replaces the fixture's 1 and has to stand before the list opens. Cell 1 is the character with
  // three buttons in the test above, so an empty row comes from the switch.
  testing::ConfigOverride<int> off(GameConfig::ENABLE_CHARACTER_SKILL, 0);
  CharacterResourceCollectionController& list = OpenPlayerList();
  ChooseCell(list, 1);
  EXPECT_TRUE(Buttons(list).empty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, CharacterSkillsScreenshotTest, testing::PortraitAndLandscape(),
                         testing::ShapeName);

}  // namespace
}  // namespace tapline
