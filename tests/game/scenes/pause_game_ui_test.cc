// The game scene's pause button and panel, pressed as the player presses them.
#include "game/scenes/pause_game_ui.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/music_time_bar.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/scenes/game_scene.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/scenes/screen_layout_checks.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

using State = GameController::GameState;

// Common ground for the pause tests: the constructor opens Home, and PlayFirstSong brings a test
// to a running song before it presses anything.
class PausePanelTest : public SceneSwitchTest {
 protected:
  PausePanelTest() {
    engine::Screen::SetResolution(135, 240);
    Open(SceneController::SCENE_HOME);
    Step(3);
  }
  // Pausing sets the static time scale to 0. A test that stops at a failed ASSERT while paused
  // would otherwise hand a stopped clock to the next one.
  ~PausePanelTest() override { engine::Time::SetTimeScale(1); }

  // Into the first free-play song until its music has played for a second.
  GameController* PlayFirstSong() {
    // Null means the game scene did not open within 120 steps. If the song itself is slow to
    // start, the wait gives up after 600 steps and still returns the game, so a caller that needs
    // it playing checks isPlaying().
    PlayFirstFreePlaySong();
    if (StepUntilScene(SceneController::SCENE_GAME, 120) < 0) return nullptr;
    GameController* game = GameController::THIS.Get();
    for (int i = 0; i < 600 && game && !(game->isPlaying() && SongTime(*game) > 1); ++i) Step();
    return game;
  }
  // Invokes the button's handler directly, without a pointer, so it does not show that a tap can
  // reach the button. The named object must exist and carry a Button.
  static void Press(const std::string& name) {
    engine::GameObject::Find(name)->GetComponent<engine::Button>()->onClick.Invoke();
  }
  // A panel that is not found counts as hidden, just like an inactive one.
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
  // Exact equality is meant: even one audio block played during the 60 paused steps would move the
  // song time.
  EXPECT_EQ(SongTime(*game), heldAt);

  Press("BtnPlay");
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(game->gameState, State::PREPARING) << "no ad: the resume starts at once";
  int frames = 0;
  // Playing alone does not end the wait; the song time must also pass heldAt, so the count
  // includes the music's actual start.
  while (frames < 600 && !(game->isPlaying() && SongTime(*game) > heldAt)) {
    Step();
    ++frames;
  }
  // At 60 steps a second, two seconds are 120 steps; 112 to 128 pass. A resume that never comes
  // stops at 600 and fails here.
  EXPECT_NEAR(frames, 120, 8) << "two seconds of countdown (and the first audio block)";
  EXPECT_NEAR(SongTime(*game), heldAt, 0.05f);
}

TEST_F(PausePanelTest, RestartReloadsTheSongBehindTheOverlay) {
  GameController* game = PlayFirstSong();
  ASSERT_NE(game, nullptr);
  // The Ref turns false once the old controller is destroyed, which a raw pointer could not show.
  const engine::Ref<GameController> old(game);
  // Copied because the old controller is gone by the time the ids are compared.
  const std::string songId = game->songID;
  Press("BtnPause");
  // Switched on first, so that finding it off shows the restart cleared it.
  BoostItemState::isHealthActive = true;
  Press("BtnRestart");
  EXPECT_FALSE(BoostItemState::isHealthActive) << "no boost item stays chosen for the replay";
  EXPECT_NE(game->preparedSceneLoad, nullptr);
  GameController* again = nullptr;
  for (int i = 0; i < 240 && !again; ++i) {
    Step();
    // Accepts a controller only when the old one is gone and the new one has its song id.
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
  // A negative result means the scene was not reached; zero fails too, so the change must take at
  // least one step.
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 240), 0);
}

// The pause button at each layout: a square wholly on screen that a tap reaches, clear of the song's name,
// the health bar and the time bar (which the note-up scene moves into a column on a wide screen).
struct PausePlace {
  // Becomes the test's name suffix, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  NoteTravel travel;
  int width, height;
};

class PauseButtonPlaceTest : public SceneSwitchTest, public ::testing::WithParamInterface<PausePlace> {};

TEST_P(PauseButtonPlaceTest, TheButtonIsASquareClearOfTheTopRows) {
  const PausePlace& place = GetParam();
  // Set before the scene is composed, so it is built for this shape.
  engine::Screen::SetResolution(place.width, place.height);
  const GameScene scene = ComposeGameScene(nullptr, place.travel);
  Step(60);  // the bar grows into place
  engine::GameObject* pause = scene.ui->buttonPause.Get();
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(engine::testing::Reachable(pause));
  const engine::Rect box = ScreenRectOf(pause);
  // One pixel of difference is allowed for rounding.
  EXPECT_NEAR(box.width, box.height, 1);
  ExpectOnScreen(pause);
  for (engine::GameObject* part : {scene.ui->hudContainer->Find("Title")->GetGameObject(),
                                   scene.health->GetGameObject(), scene.controller->timeBar->GetGameObject()})
    EXPECT_FALSE(Overlap(pause, part)) << part->Name();
}

INSTANTIATE_TEST_SUITE_P(Layouts, PauseButtonPlaceTest,
                         ::testing::Values(PausePlace{"falling_portrait", NoteTravel::kDown, 360, 640},
                                           PausePlace{"falling_landscape", NoteTravel::kDown, 640, 360},
                                           PausePlace{"rising_portrait", NoteTravel::kUp, 360, 640},
                                           PausePlace{"rising_landscape", NoteTravel::kUp, 640, 360}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapline::testing
