// The game scene's pause button and panel, pressed as the player presses them.
#include "game/scenes/pause_game_ui.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/gameplay/notes/music_controller.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline::testing {
namespace {

using State = GameController::GameState;

class PausePanelTest : public SceneSwitchTest {
 protected:
  PausePanelTest() {
    engine::Screen::SetResolution(135, 240);
    Open(SceneController::SCENE_HOME);
    Step(3);
  }
  ~PausePanelTest() override { engine::Time::SetTimeScale(1); }

  // Into the first free-play song until its music has played for a second.
  GameController* PlayFirstSong() {
    PlayFirstFreePlaySong();
    if (StepUntilScene(SceneController::SCENE_GAME, 120) < 0) return nullptr;
    GameController* game = GameController::THIS.Get();
    for (int i = 0; i < 600 && game && !(game->isPlaying() && SongTime(*game) > 1); ++i) Step();
    return game;
  }
  static void Press(const std::string& name) {
    engine::GameObject::Find(name)->GetComponent<engine::Button>()->onClick.Invoke();
  }
  static bool PanelShown() {
    const engine::GameObject* panel = engine::GameObject::Find("PausePanel");
    return panel && panel->ActiveSelf();
  }
  static float SongTime(GameController& game) { return game.musicController->GetCurrentTimePlay(); }
  FreePlayWithoutStageSequences sequences_;
};

TEST_F(PausePanelTest, PauseStopsMusicAndClockAndPlayCountsDownToTheSameTime) {
  GameController* game = PlayFirstSong();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->isPlaying());
  Press("BtnPause");
  EXPECT_EQ(game->gameState, State::PAUSE);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  const float heldAt = SongTime(*game);
  Step(60);
  EXPECT_EQ(SongTime(*game), heldAt);

  Press("BtnPlay");
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(game->gameState, State::PREPARING) << "no ad: the resume starts at once";
  int frames = 0;
  while (frames < 600 && !(game->isPlaying() && SongTime(*game) > heldAt)) {
    Step();
    ++frames;
  }
  EXPECT_NEAR(frames, 120, 8) << "two seconds of countdown (and the first audio block)";
  EXPECT_NEAR(SongTime(*game), heldAt, 0.05f);
}

TEST_F(PausePanelTest, RestartReloadsTheSongBehindTheOverlay) {
  GameController* game = PlayFirstSong();
  ASSERT_NE(game, nullptr);
  const engine::Ref<GameController> old(game);
  const std::string songId = game->songID;
  Press("BtnPause");
  BoostItemState::isHealthActive = true;
  Press("BtnRestart");
  EXPECT_FALSE(BoostItemState::isHealthActive) << "no boost item stays chosen for the replay";
  EXPECT_NE(game->preparedSceneLoad, nullptr);
  GameController* again = nullptr;
  for (int i = 0; i < 240 && !again; ++i) {
    Step();
    if (GameController* now = GameController::THIS.Get(); !old && now && !now->songID.empty()) again = now;
  }
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->songID, songId);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(PausePanelTest, ExitLeadsToModeSelectWithTheClockRunning) {
  ASSERT_NE(PlayFirstSong(), nullptr);
  Press("BtnPause");
  Press("BtnExit");
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 240), 0);
}

}  // namespace
}  // namespace tapline::testing
