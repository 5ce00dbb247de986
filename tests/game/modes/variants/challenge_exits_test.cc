// The ways out of the three challenge scenes (standard, note-up, shooting): a replay loads its own scene
// ahead once, the pause panel's Exit leaves through GoToModeSelect after the scene's own wait, to mode
// select or, while an event is entered, to the event screen; the shooting scene keeps the game mode
// Challenge and does not report presses on empty lanes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/data/data_assets.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/achievements/game_activities.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_activity_center.h"
#include "game/core/game_config.h"
#include "game/modes/variants/challenge_game_controller.h"
#include "game/modes/variants/dtu_challenge_game_controller.h"
#include "game/modes/variants/shooting_challenge_game_controller.h"
#include "game/progression/challenges/challenge_road_map.h"
#include "tests/game/modes/variants/challenge_step_fixture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

struct Scene {
  const char* name;
  GameMode baseMode;
  float wait;  // before GoToModeSelect leaves, seconds
};

class ChallengeExits : public ChallengeStepTest {
 protected:
  static const Scene* Scenes() {
    static const Scene kScenes[] = {
        {SceneController::SCENE_GAME_CHALLENGE, GameMode::FreePlay, 1},
        {SceneController::SCENE_GAME_CHALLENGE_NOTE_UP, GameMode::FreePlayNoteUp, GameConfig::ANIM_TIME},
        {SceneController::SCENE_GAME_CHALLENGE_SHOOTING_GAME, GameMode::FreePlayShottingGame,
         GameConfig::ANIM_TIME},
    };
    return kScenes;
  }

  // The start challenge's first step in the scene, played until the song runs.
  GameController* Play(const Scene& scene) {
    StartStep(0, scene.baseMode);
    EXPECT_EQ(LevelController::GetSceneGameName(), scene.name);
    Step(2);
    GameController* game = GameController::THIS.Get();
    if (!game || !StepUntil([&] { return game->isPlaying(); }, 20)) return nullptr;
    return game;
  }
};

TEST_F(ChallengeExits, AReplayLoadsTheScenesOwnNameAheadOnce) {
  for (int i = 0; i < 3; ++i) {
    const Scene& scene = Scenes()[i];
    SCOPED_TRACE(scene.name);
    GameController* game = Play(scene);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(LevelController::ins->gameMode, GameMode::Challenge) << "the play keeps the challenge mode";
    game->StartLoadNextLevel();
    const engine::SceneLoadOperationPtr first = game->preparedSceneLoad;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->SceneName(), scene.name);
    EXPECT_FALSE(first->AllowSceneActivation());
    game->StartLoadNextLevel();
    EXPECT_EQ(game->preparedSceneLoad, first) << "one load only";
    const engine::Ref<GameController> old(game);
    first->SetAllowSceneActivation(true);
    Step(3);
    EXPECT_EQ(Active(), scene.name);
    EXPECT_FALSE(old) << "the scene came again";
  }
}

// The pause button, then Exit, as a player taps them: the scene waits its own time, then leaves.
TEST_F(ChallengeExits, ThePauseExitLeavesAfterTheScenesWaitForModeSelectOrTheEnteredEvent) {
  struct Case {
    int scene;
    const char* eventId;
    std::string target;
  };
  const Case cases[] = {
      {0, "", SceneController::SCENE_MODE_SELECT()},
      {0, "spring-festival", SceneController::SCENE_EVENT_REGULAR},
      {1, "", SceneController::SCENE_MODE_SELECT()},
      {2, "spring-festival", SceneController::SCENE_EVENT_REGULAR},
  };
  for (const Case& c : cases) {
    const Scene& scene = Scenes()[c.scene];
    SCOPED_TRACE(std::string(scene.name) + " with event id '" + c.eventId + "'");
    ASSERT_NE(Play(scene), nullptr);
    LevelController::ins->eventId = c.eventId;
    ASSERT_TRUE(engine::testing::Tap(*world_, "BtnPause"));
    Step(2);
    engine::GameObject* panel = engine::GameObject::Find("PausePanel");
    ASSERT_TRUE(panel && panel->ActiveSelf());
    ASSERT_TRUE(engine::testing::Tap(*world_, *panel, "BtnExit"));
    const int frames = StepUntilScene(c.target, 240);
    ASSERT_GT(frames, 0) << "in " << Active();
    EXPECT_GE(frames / 60.0f, scene.wait - 0.05f);
    EXPECT_LT(frames / 60.0f, scene.wait + 0.4f);
    LevelController::ins->eventId.clear();
  }
}

TEST_F(ChallengeExits, TheShootingChallengeReportsNoPressOnAnEmptyLane) {
  auto* game = dynamic_cast<ShootingChallengeGameController*>(Play(Scenes()[2]));
  ASSERT_NE(game, nullptr);
  Step(2);
  const auto reports = [] {
    int count = 0;
    for (const auto& queued : GameActivityCenter::Instance()->QueuedActivities())
      if (dynamic_cast<const ChallengePlayActivity*>(queued.get())) ++count;
    return count;
  };
  const int before = reports();
  game->MissPressButton(1, false);
  EXPECT_EQ(reports(), before) << "an empty press is not progress";
  game->MissNote(1, 0, "");
  EXPECT_EQ(reports(), before + 1) << "a miss is";
}

}  // namespace
}  // namespace tapline::testing
