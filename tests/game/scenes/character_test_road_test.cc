/*
 * Walks one player through the menus in a single test, with simulated clicks and key presses, from
 * Home to the character test and back. A click finds a button by name and steps the world;
 * StepUntilScene then waits for the scene it leads to, and the overlay is waited out before the
 * next click. Along the way the test reads the shared LevelController, whose gameMode and
 * currentCharacterIndex follow the choices made. Each step starts from the screen the last one
 * left, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/menus/home/character_detail_ui.h"
#include "game/menus/home/character_item_ui.h"
#include "game/menus/home/home_controller.h"
#include "game/menus/home/list_character_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_character_controller.h"
#include "game/menus/home/swap_character_select.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

// The player's road by mouse clicks at the buttons' places: Home, Start, the mode select's side panel on
// its second character, Character Test, a character's songs, back to the list (the back key), back to the
// mode select and Home; each screen checked as it shows.
class CharacterTestRoadTest : public testing::SceneSwitchTest {
 protected:
  // Saved preferences and the static preSubscene can outlive a test, so both are cleared for the
  // road to start as a new player's.
  CharacterTestRoadTest() {
    engine::PlayerPrefs::DeleteAll();
    ModeSelectController::preSubscene.reset();
    engine::Screen::SetResolution(360, 640);
  }
  ::testing::AssertionResult Click(const std::string& name) {
    auto clicked = engine::testing::Tap(*world_, name);
    Step(2);
    return clicked;
  }
  // Down and up each get a frame of their own: the game sees the press in the first, and the
  // release leaves the key ready for another press.
  void PressBackKey() {
    engine::Input::State().PushKeyDown(engine::KeyCode::Escape);
    Step();
    engine::Input::State().PushKeyUp(engine::KeyCode::Escape);
    Step();
  }
};

TEST_F(CharacterTestRoadTest, HomeToTheCharacterTestAndBackHome) {
  Open(SceneController::SCENE_HOME);
  ASSERT_EQ(Active(), SceneController::SCENE_HOME);
  ASSERT_NO_FATAL_FAILURE(LeaveHomeForModeSelect());
  StepUntilOverlayGone();
  ASSERT_NE(ModeSelectController::ins, nullptr);

  // Its lock is off here; the swap choice's own tests open it by an ad.
  testing::ConfigOverride<int> unlocked(GameConfig::IS_LOCK_SWAP_CHARACTER, 0);
  SwapCharacterSelect& swap = *ModeSelectController::ins->swapCharacterSelect;
  ASSERT_TRUE(Click("Char2"));
  EXPECT_TRUE(swap.isSwapCharacter);
  EXPECT_TRUE(swap.gSelect2->ActiveSelf());

  ASSERT_TRUE(Click("BtnCharacterTest"));
  ASSERT_GT(StepUntilScene(SelectCharacterController::kSceneName, 120), 0);
  Step(2);
  StepUntilOverlayGone();
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::CharacterTest);
  ListCharacterController& list =
      *engine::FindObjectOfType<SelectCharacterController>()->listCharacterController;
  ASSERT_EQ(list.container->ChildCount(), 4);
  auto* partner = list.container->GetChild(1)->GetGameObject()->GetComponent<CharacterItemUI>();
  EXPECT_TRUE(partner->btnDetail->ActiveSelf());

  // BtnDetail is looked up under this item, since other items of the list have a button of the
  // same name.
  ASSERT_TRUE(engine::testing::Tap(*world_, *partner->GetGameObject(), "BtnDetail"));
  Step(2);
  CharacterDetailUI& detail = *CharacterDetailUI::ins;
  EXPECT_TRUE(detail.container->ActiveSelf());
  EXPECT_EQ(detail.listSongContainer->ChildCount(), 3);
  // Child 1 of the list is character 1: the tapped item's place becomes the shared index.
  EXPECT_EQ(LevelController::ins->currentCharacterIndex, 1);

  PressBackKey();
  EXPECT_FALSE(detail.container->ActiveSelf()) << "the back key closes the songs first";
  EXPECT_EQ(Active(), SelectCharacterController::kSceneName);

  ASSERT_TRUE(Click("BtnBack"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 120), 0);
  StepUntilOverlayGone();
  // Leaving has to put back the mode, which was CharacterTest above, or the mode select would go
  // on in it.
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::StoryMode);

  ASSERT_TRUE(Click("BtnHome"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_HOME, 120), 0);
  EXPECT_NE(engine::FindObjectOfType<HomeController>(), nullptr);
}

}  // namespace
}  // namespace tapline
