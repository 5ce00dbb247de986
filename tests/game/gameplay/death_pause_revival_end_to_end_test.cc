// From Home into a song and through it with real taps at the widgets' visible places and real key presses:
// the player dies, taps pause during the death's slow motion and finds only the game-over panel, revives,
// pauses and resumes, and plays the song to its end from the keyboard.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/player_prefs.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_over_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/pre_game_over_controller.h"
#include "game/gameplay/hud/replay_game.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/home/home_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/gameplay/keyboard_player.h"
#include "tests/game/gameplay/song_scene_test_support.h"

namespace tapline::testing {
namespace {

using State = GameController::GameState;

class DeathPauseRevivalTest : public LeaveSongTest {
 protected:
  DeathPauseRevivalTest() {
    PlayerDataStore::freeRevivalOffered = false;
    engine::SceneManager::Register(SceneController::SCENE_GAME_RESULT(), [] {});
    engine::Input::Reset();
  }
  ~DeathPauseRevivalTest() override {
    engine::Input::Reset();
    engine::Time::SetTimeScale(1);
    PlayerDataStore::freeRevivalOffered = false;
  }

  float SongTime() const { return game_->musicController->GetCurrentTimePlay(); }
  // Home's start button, the mode select's free play and the first song's play button, each tapped.
  GameController* TapIntoTheFirstSong() {
    auto* home = engine::FindObjectOfType<HomeController>();
    if (!home || !StepUntil([&] { return home->IsNextSceneLoading(); }, 1)) return nullptr;
    Tap(*engine::GameObject::Find("BtnStart"));
    if (StepUntilScene(SceneController::SCENE_MODE_SELECT(), 60) < 0) return nullptr;
    Step(2);
    Tap(*engine::GameObject::Find("BtnFreePlay"));
    Step(2);
    const auto* freePlay = engine::FindObjectOfType<FreePlayController>();
    if (!freePlay) return nullptr;
    const auto* cell = static_cast<const SongUI*>(freePlay->listSongController->scroller->CellAtDataIndex(0));
    if (!cell) return nullptr;
    Tap(*cell->GetTransform()->Find("UnlockGroup/BtnPlay")->GetGameObject());
    if (StepUntilScene(SceneController::SCENE_GAME, 240) < 0) return nullptr;
    Step();
    return GameController::THIS.Get();
  }

  GameController* game_ = nullptr;
};

TEST_F(DeathPauseRevivalTest, APauseDuringTheDeathIsRefusedThenTheRevivedSongIsPlayedToItsEnd) {
  game_ = TapIntoTheFirstSong();
  ASSERT_NE(game_, nullptr);
  GameUI& ui = *game_->gameUI;
  engine::GameObject& pauseButton = *ui.buttonPause;
  engine::Transform* panelPlace = pauseButton.GetTransform()->Parent()->Find("PausePanel");
  ASSERT_NE(panelPlace, nullptr);
  engine::GameObject* pausePanel = panelPlace->GetGameObject();
  ASSERT_TRUE(StepUntil([&] { return game_->isPlaying(); }, 15));
  const engine::Vector2 pausePlace = VisibleCentre(pauseButton);

  // Untouched notes drain the health; the death plays in slow motion.
  ASSERT_TRUE(StepUntil([&] { return game_->gameState == State::GAME_OVER; }, 120));
  const int missesAtDeath = game_->missCount;
  ASSERT_TRUE(StepUntil([&] { return PreGameOverController::Instance->CurrentCopy() != nullptr; }, 1));
  ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  EXPECT_FALSE(pauseButton.ActiveInHierarchy()) << "no pause once health is gone";
  TapAt(pausePlace);
  EXPECT_FALSE(pausePanel->ActiveSelf());
  EXPECT_EQ(game_->gameState, State::GAME_OVER);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f) << "the slow motion goes on";

  // The only way on is the game-over panel; the music stays silent and nothing more is missed.
  ASSERT_TRUE(StepUntil([&] { return ui.gGameOver->ActiveSelf(); }, 10));
  EXPECT_EQ(game_->gameState, State::GAME_OVER);
  EXPECT_FALSE(pausePanel->ActiveSelf());
  EXPECT_FALSE(game_->musicController->musicPlayer->GetAudioSource()->IsPlaying());
  EXPECT_EQ(game_->missCount, missesAtDeath);
  GameOverController& gameOver = *ui.gGameOver->GetComponent<GameOverController>();
  ASSERT_TRUE(StepUntil([&] { return gameOver.btnNext->LocalScale().x > 0.59f; }, 3));
  Tap(*gameOver.btnNext->GetGameObject());
  ASSERT_TRUE(ui.gReplayScreen->ActiveSelf());
  ReplayGame& offer = *ui.gReplayScreen->GetComponent<ReplayGame>();
  ASSERT_TRUE(offer.btnFreeRevival->ActiveSelf()) << "a new player's first offer is free";

  // The free revival: play comes back, and with it the pause.
  const float diedAt = SongTime();
  Tap(*offer.btnFreeRevival);
  ASSERT_TRUE(StepUntil([&] { return game_->isPlaying() && SongTime() > diedAt - 1.5f; }, 10));
  EXPECT_TRUE(pauseButton.ActiveInHierarchy());
  Tap(pauseButton);
  EXPECT_TRUE(pausePanel->ActiveSelf());
  EXPECT_EQ(game_->gameState, State::PAUSE);
  Tap(*pausePanel->GetTransform()->Find("BtnPlay")->GetGameObject());
  EXPECT_FALSE(pausePanel->ActiveSelf());
  ASSERT_TRUE(StepUntil([&] { return game_->isPlaying(); }, 5));

  // From the keyboard to the end: every note is met on the line and none is missed.
  KeyboardPlayer player(
      *game_, [this] { Step(); }, kFrame);
  const int missesBefore = game_->missCount;
  player.Play(60 * 300);
  const std::vector<float> offsets = player.TakeOffsets();
  ASSERT_FALSE(offsets.empty());
  // A restart of the music may begin an audio block late; a frame and a block at most.
  for (float offset : offsets) EXPECT_NEAR(offset, 0, 0.1f);
  EXPECT_EQ(game_->missCount, missesBefore);
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 60 * 20), 0);
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::WIN);
}

}  // namespace
}  // namespace tapline::testing
