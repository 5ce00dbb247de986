/*
 * Drives Home through the shared scene-switch fixture: a test opens a scene, then checks what it
 * placed in the world or which scene its controls lead to. Buttons are fired through onClick
 * directly, so whether something covers them on screen plays no part. Scene changes are waited for
 * with StepUntilScene, whose result has to be above zero.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/home/home_controller.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

using HomeScene = testing::SceneSwitchTest;

TEST_F(HomeScene, StartEntersThePreloadedModeSelect) {
  Open(SceneController::SCENE_HOME);
  Step();
  EXPECT_EQ(engine::GameObject::Find("Title"), nullptr) << "the logo heads Home, no debug title";
  EXPECT_NE(engine::GameObject::Find("Logo"), nullptr);
  ASSERT_NE(LevelController::ins.Get(), nullptr) << "Home places the level controller";
  auto* home = engine::FindObjectOfType<HomeController>();
  ASSERT_NE(home, nullptr);
  // Ends at the first step that finds the preload under way, or after 60; the assertion below
  // tells the two apart.
  for (int i = 0; i < 60 && !home->IsNextSceneLoading(); ++i) Step();
  ASSERT_TRUE(home->IsNextSceneLoading()) << "the mode select is preloaded once the song data is in";
  EXPECT_EQ(Active(), SceneController::SCENE_HOME) << "held until the tap";

  engine::GameObject::Find("BtnStart")->GetComponent<engine::Button>()->onClick.Invoke();
  // The limit is 10 here against 120 for the unpreloaded change in the next test, so the switch
  // itself has to be short.
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 10, std::chrono::seconds(30)), 0);
}

// A tap before the preload takes the plain scene change.
TEST_F(HomeScene, ATapBeforeThePreloadLoadsTheModeSelect) {
  Open(SceneController::SCENE_HOME);
  auto* home = engine::FindObjectOfType<HomeController>();
  ASSERT_NE(home, nullptr);
  // No Step comes between Open and this check: stepping lets the preload begin, and EnterGame
  // would then take the other path.
  ASSERT_FALSE(home->IsNextSceneLoading());
  home->EnterGame();
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 120), 0);
}

TEST_F(HomeScene, ShowsTheBuildVersion) {
  Open(SceneController::SCENE_HOME);
  Step();
  engine::GameObject* label = engine::GameObject::Find("GameVersion");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<engine::UiText>()->Text(), "version 5.9.1");
}

// Screens still without content of their own lead back home, so a finished song never strands the player.
TEST_F(HomeScene, PlaceholderScreensLeadBackHome) {
  for (const std::string& name : {SceneController::SCENE_MODE_SELECT()}) {
    SCOPED_TRACE(name);
    Open(name);
    Step();
    engine::GameObject* home = engine::GameObject::Find("BtnHome");
    ASSERT_NE(home, nullptr);
    home->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_GT(StepUntilScene(SceneController::SCENE_HOME, 120), 0);
  }
}

}  // namespace
}  // namespace tapline
