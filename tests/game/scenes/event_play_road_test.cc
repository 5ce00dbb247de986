// A new player's road into the shipped event, all by taps and lane keys on a fresh data folder: Home, the
// mode select's event tile, the event's Play, week 0's first song played from the keyboard to its result,
// the result's Next to the week's next song and the game's way home back to the event screen.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/menus/events/event_controller.h"
#include "tests/game/scenes/menu_tap_fixture.h"

namespace tapline::testing {
namespace {

class EventPlayRoadTest : public MenuTapTest {
 protected:
  ConfigOverride<int> banner_{GameConfig::LOCAL_ADS_BANNER_ENABLE, 0};
  // The won play also completes achievements, whose reward popup would cover the result 4 s in.
  ConfigOverride<int> noAchievementRewards_{GameConfig::IS_REWARD_ACHIEVEMENT_ENABLED, 0};
};

TEST_F(EventPlayRoadTest, WeekZerosFirstSongPlayedByKeysReturnsToTheEvent) {
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  StepUntilOverlayGone();
  ASSERT_TRUE(Tap("BtnRegularEvent"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_EVENT_REGULAR, 240), 0);
  StepUntilOverlayGone();
  ASSERT_TRUE(Tap("BtnNext"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 600), 0);
  GameController* game = GameController::THIS.Get();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(StepUntil([&] { return game->isPlaying(); }, 20));
  const LevelController& level = *LevelController::ins;
  EXPECT_EQ(level.gameMode, GameMode::EventMode);
  EXPECT_EQ(level.gameDifficultMode, DifficultMode::normal);
  EXPECT_EQ(level.GetCurrentSong()->weekId, "week1");

  ASSERT_NO_FATAL_FAILURE(PlayByKeysToTheResult(*game));
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::WIN);
  StepUntilOverlayGone();
  Step(80, 0.1);
  // The result's Next goes on with the week's next song, still in the event.
  ASSERT_TRUE(Tap("BtnNext"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 600), 0);
  game = GameController::THIS.Get();
  ASSERT_TRUE(StepUntil([&] { return game && game->isPlaying(); }, 20));
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::EventMode);
  EXPECT_EQ(LevelController::ins->GetCurrentSong()->songName, "Drift");
  // The game's way home leads back to the event.
  ASSERT_TRUE(Tap("BtnPause"));
  ASSERT_TRUE(Tap("BtnExit"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_EVENT_REGULAR, 600), 0);
  StepUntilOverlayGone();
  Step(30, 0.1);  // the loading icon fades
  EXPECT_NE(engine::FindObjectOfType<EventController>(), nullptr);
  EXPECT_TRUE(Reachable("BtnNext"));
}

}  // namespace
}  // namespace tapline::testing
