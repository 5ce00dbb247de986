// A new player's road into the shipped event, all by taps and lane keys on a fresh data folder: Home, the
// mode select's event tile, the event's Play, each song of week 0 played from the keyboard to its result
// and the result's Next on to the next, back to the event, whose Play then pays week 0 and starts week 1,
// and the game's way home back to the event screen.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/menus/events/event_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/scenes/menu_tap_fixture.h"

namespace tapline::testing {
namespace {

class EventPlayRoadTest : public MenuTapTest {
 protected:
  ConfigOverride<int> banner_{GameConfig::LOCAL_ADS_BANNER_ENABLE, 0};
  // The won play also completes achievements, whose reward popup would cover the result 4 s in.
  ConfigOverride<int> noAchievementRewards_{GameConfig::IS_REWARD_ACHIEVEMENT_ENABLED, 0};
};

TEST_F(EventPlayRoadTest, WeekZeroPlayedByKeysToItsEndIsPaidOnTheEventThenWeekOneStarts) {
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  StepUntilOverlayGone();
  ASSERT_TRUE(Tap("BtnRegularEvent"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_EVENT_REGULAR, 240), 0);
  StepUntilOverlayGone();
  ASSERT_TRUE(Tap("BtnNext"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 600), 0);
  const LevelController& level = *LevelController::ins;
  EXPECT_EQ(level.gameMode, GameMode::EventMode);
  EXPECT_EQ(level.gameDifficultMode, DifficultMode::normal);
  const std::vector<SongPtr> week = level.GetWeekSong(0);
  ASSERT_FALSE(week.empty());
  // Each song of week 0 by keys; the result's Next goes on with the week's next song, and after its last
  // one back to the event.
  for (size_t i = 0; i < week.size(); ++i) {
    SCOPED_TRACE(week[i]->songName);
    GameController* game = GameController::THIS.Get();
    ASSERT_TRUE(StepUntil([&] { return game && game->isPlaying(); }, 20));
    EXPECT_EQ(level.gameMode, GameMode::EventMode);
    EXPECT_EQ(level.GetCurrentSong()->weekId, "week1");
    EXPECT_EQ(level.GetCurrentSong()->songName, week[i]->songName);
    ASSERT_NO_FATAL_FAILURE(PlayByKeysToTheResult(*game));
    EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::WIN);
    StepUntilOverlayGone();
    Step(80, 0.1);
    ASSERT_TRUE(Tap("BtnNext"));
    const bool last = i + 1 == week.size();
    ASSERT_GT(StepUntilScene(last ? SceneController::SCENE_EVENT_REGULAR : SceneController::SCENE_GAME, 900),
              0);
  }
  StepUntilOverlayGone();
  Step(30, 0.1);  // the loading icon fades
  ASSERT_NE(engine::FindObjectOfType<EventController>(), nullptr);
  EXPECT_EQ(level.currentWeek, 1) << "week 0 is cleared";

  // Play first pays week 0's rewards, then starts week 1 at its difficulty.
  const int coins = PlayerDataStore::GetCoins();
  ASSERT_TRUE(Tap("BtnNext"));
  EXPECT_EQ(PlayerDataStore::GetCoins(), coins + 100);
  EXPECT_EQ(Active(), SceneController::SCENE_EVENT_REGULAR);
  while (engine::GameObject* ok =
             engine::GameObject::Find("RewardSystem/RewardReceivedPopup/Shade/Box/BtnClose"))
    ASSERT_TRUE(Tap(ok));
  ASSERT_TRUE(Tap("BtnNext"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 900), 0);
  GameController* game = GameController::THIS.Get();
  ASSERT_TRUE(StepUntil([&] { return game && game->isPlaying(); }, 20));
  EXPECT_EQ(PlayerDataStore::GetCoins(), coins + 100) << "paid once";
  EXPECT_EQ(level.gameMode, GameMode::EventMode);
  EXPECT_EQ(level.gameDifficultMode, DifficultMode::hard);
  EXPECT_EQ(level.GetCurrentSong()->weekId, "week2");

  // The game's way home leads back to the event.
  ASSERT_TRUE(Tap("BtnPause"));
  ASSERT_TRUE(Tap("BtnExit"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_EVENT_REGULAR, 600), 0);
  StepUntilOverlayGone();
  Step(30, 0.1);
  EXPECT_NE(engine::FindObjectOfType<EventController>(), nullptr);
  EXPECT_TRUE(Reachable("BtnNext"));
}

}  // namespace
}  // namespace tapline::testing
