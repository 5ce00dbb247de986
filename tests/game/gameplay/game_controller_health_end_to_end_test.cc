// From Home into a free-play song: losing it without a single press, reviving twice, and winning it by
// auto play.
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_over_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/pre_game_over_controller.h"
#include "game/gameplay/hud/replay_game.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline::testing {
namespace {

using State = GameController::GameState;

// Each test starts as a new player on Home, with all preferences deleted and no free revival
// offered yet, and reaches the song through the scenes as a player would.
class HealthEndToEnd : public SceneSwitchTest {
 protected:
  HealthEndToEnd() {
    engine::PlayerPrefs::DeleteAll();
    PlayerDataStore::freeRevivalOffered = false;
    // The result scene is registered with an empty builder, so the tests can see the switch to it
    // without building its content.
    engine::SceneManager::Register(SceneController::SCENE_GAME_RESULT(), [] {});
    engine::Screen::SetResolution(135, 240);
    Open(SceneController::SCENE_HOME);
    Step(3);
  }
  // These values are static and outlive the scene. A test that stops during slow motion would
  // otherwise leave the next one running at half speed.
  ~HealthEndToEnd() override {
    GameConfig::AUTO_PLAY = false;
    PlayerDataStore::freeRevivalOffered = false;
    engine::Time::SetTimeScale(1);
  }
  // Returns null when the game scene does not come up within the limit, so callers must check the
  // result before using it.
  GameController* EnterFirstSong() {
    PlayFirstFreePlaySong();
    if (StepUntilScene(SceneController::SCENE_GAME, 120) < 0) return nullptr;
    Step();
    return GameController::THIS.Get();
  }
  float SongTime(GameController& game) { return game.musicController->GetCurrentTimePlay(); }
  // Invokes the handler directly, without a pointer or a hit test, so the tests check for
  // themselves that a screen or button is showing before they click.
  static void Click(const engine::Ref<engine::GameObject>& button) {
    button->GetComponent<engine::Button>()->onClick.Invoke();
  }
};

// Nobody presses anything, so misses alone drain the health. The three deaths cover the free
// revival, the one paid by an ad, and the final loss.
TEST_F(HealthEndToEnd, AnUnplayedSongIsLostRevivedTwiceAndEndsAsALoss) {
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  GameUI& ui = *game->gameUI;
  HealthBar& bar = *game->healthBar;
  PreGameOverController& sequence = *PreGameOverController::Instance;
  ASSERT_TRUE(StepUntil([&] { return game->gameState == State::GAME_OVER; }, 120));
  EXPECT_EQ(game->missCount, 15) << "15 misses from half health";
  EXPECT_EQ(sequence.gameOverReason, GameOverReason::MISS_NOTE);
  ASSERT_TRUE(StepUntil([&] { return sequence.CurrentCopy() != nullptr; }, 1));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f) << "the missed-note form in slow motion";

  ASSERT_TRUE(StepUntil([&] { return ui.gGameOver->ActiveSelf(); }, 10));
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
  // The screen turns active before its button has reached full size, so the click waits until the
  // scale passes 0.59.
  ASSERT_TRUE(StepUntil(
      [&] { return ui.gGameOver->GetComponent<GameOverController>()->btnNext->LocalScale().x > 0.59f; }, 3));
  Click(ui.gGameOver->GetComponent<GameOverController>()->btnNext->GetGameObject());
  ASSERT_TRUE(ui.gReplayScreen->ActiveSelf());
  ReplayGame& offer = *ui.gReplayScreen->GetComponent<ReplayGame>();
  ASSERT_TRUE(offer.btnFreeRevival->ActiveSelf()) << "a new player's first offer is free";

  // Read before the revival moves the music back. After a death at 20 s, play resumes near 18 s;
  // the wait ends just past 18.05, which is inside the 0.1 tolerance.
  const float diedAt = SongTime(*game);
  Click(offer.btnFreeRevival);
  EXPECT_FLOAT_EQ(bar.currentHealth, bar.MAX_HEALTH) << "past 5 s: full health";
  ASSERT_TRUE(StepUntil([&] { return game->isPlaying() && SongTime(*game) > diedAt - 2 + 0.05f; }, 10));
  EXPECT_NEAR(SongTime(*game), diedAt - 2, 0.1f) << "the music resumes 2 s earlier";
  // At a health of 1 any loss would show. The wait runs from about 1.95 s before the death time to
  // 0.9 s after it, roughly 2.85 s, so it ends just inside the 3 s of protection.
  bar.SetPlayerHealth(1);
  ASSERT_TRUE(StepUntil([&] { return SongTime(*game) > diedAt + 0.9f; }, 4));
  EXPECT_FLOAT_EQ(bar.currentHealth, 1) << "3 s without loss";
  EXPECT_EQ(game->gameState, State::PLAYING);

  // The second death: the offer costs an ad now.
  ads_->SetFill(true);
  ASSERT_TRUE(StepUntil([&] { return ui.gGameOver->ActiveSelf(); }, 30));
  Click(ui.gGameOver->GetComponent<GameOverController>()->btnNext->GetGameObject());
  ASSERT_TRUE(ui.gReplayScreen->ActiveSelf());
  ASSERT_TRUE(offer.btnRevival->ActiveSelf());
  Step(3);
  Click(offer.btnRevival);
  ASSERT_FALSE(ads_->Shown().empty());
  // The test plays the ad's part by hand, giving the reward first and closing the ad second,
  // before it waits for play to go on.
  ads_->Shown().back()->RaiseReward({"life", 1});
  ads_->Shown().back()->closed.Raise();
  ASSERT_TRUE(StepUntil([&] { return game->isPlaying(); }, 10));
  // The free revival counts as well as the one paid by the ad.
  EXPECT_EQ(LevelController::ins->numRevival, 2);

  // The third: no revival is left.
  bar.SetPlayerHealth(1);
  // Ends the protection left from the second revival, so with health at 1 the next misses can end
  // the song at once.
  game->undyingUntil = 0;
  ASSERT_TRUE(StepUntil([&] { return ui.gGameOver->ActiveSelf(); }, 30));
  Click(ui.gGameOver->GetComponent<GameOverController>()->btnNext->GetGameObject());
  EXPECT_FALSE(ui.gReplayScreen->ActiveSelf());
  // The result and rating are already recorded when the click returns, before the result scene
  // opens.
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::LOSE);
  EXPECT_EQ(DataTransaction::Instance()->ratingLevel, RatingLevel::Bad);
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 120), 0);
}

TEST_F(HealthEndToEnd, AnAutoPlayedSongEndsAsAWinWithItsRatingAndCoins) {
  GameConfig::AUTO_PLAY = true;
  // Read before the song, so the final check can show that the balance grew by exactly the
  // recorded bonus.
  const int coins = PlayerDataStore::GetCoins();
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  const engine::Ref<GameController> running(game);
  game->AutoPlay();
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 60 * 200), 0);
  const DataTransaction& record = *DataTransaction::Instance();
  EXPECT_EQ(record.gameResult, GameResultType::WIN);
  EXPECT_EQ(record.missCount, 0);
  // Ratings are compared by their enum order, so Perfect and anything ranked after it pass.
  EXPECT_GE(static_cast<int>(record.ratingLevel), static_cast<int>(RatingLevel::Perfect));
  EXPECT_GT(record.coinBonus, 0);
  EXPECT_EQ(PlayerDataStore::GetCoins(), coins + record.coinBonus);
}

}  // namespace
}  // namespace tapline::testing
