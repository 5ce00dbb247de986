#include "game/gameplay/game_container_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/catalogue/level_controller.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline::testing {
namespace {

using GameContainerTest = SceneSwitchTest;

// With nothing to enter, choosing a song leads out of the container's scene instead of leaving the
// player on it.
TEST_F(GameContainerTest, GoingToASongOfAnEmptyListLeavesForTheModeSelect) {
  Open(SceneController::SCENE_HOME);
  Step();
  LevelController* level = LevelController::ins.Get();
  ASSERT_NE(level, nullptr);
  level->listSong.clear();
  engine::GameObject::Create("container")->AddComponent<GameContainerController>();

  level->GoToLevel(0);
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 120), 0);
}

TEST_F(GameContainerTest, GoToHomeWaitsForTheLoadingIndicatorThenLeaves) {
  Open(SceneController::SCENE_HOME);
  Step();
  auto* container = engine::GameObject::Create("container")->AddComponent<GameContainerController>();
  container->GoToHome();
  Step();
  EXPECT_EQ(Active(), SceneController::SCENE_HOME) << "the indicator shows first";
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 120), 0);
}

}  // namespace
}  // namespace tapline::testing
