#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/core/scene_controller.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

using HomeScene = testing::SceneSwitchTest;

TEST_F(HomeScene, ShowsItsTitleAndAWayIntoFreePlay) {
  Open(SceneController::SCENE_HOME);
  Step();
  engine::GameObject* title = engine::GameObject::Find("Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<engine::UiText>()->Text(), "Home");
  ASSERT_NE(LevelController::ins.Get(), nullptr) << "Home places the level controller";

  // Without songs the button leads to the mode-select screen.
  LevelController::ins->listSong.clear();
  engine::GameObject* play = engine::GameObject::Find("BtnFreePlay");
  ASSERT_NE(play, nullptr);
  play->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 60), 0);
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlay);
}

TEST_F(HomeScene, FreePlayStartsTheFirstSongOfTheList) {
  Open(SceneController::SCENE_HOME);
  Step(3);  // the remote configuration's answer rebuilds the lists
  Song song;
  song.id = "home-first";
  song.gameType = SongGameType::VANTOR;
  song.isIncludeInBuild = true;
  LevelController::ins->gameMode = GameMode::FreePlay;
  LevelController::ins->listSong = {std::make_shared<Song>(song)};

  engine::GameObject::Find("BtnFreePlay")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME, 120), 0);
  EXPECT_EQ(LevelController::ins->GetCurrentSong()->id, "home-first");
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
