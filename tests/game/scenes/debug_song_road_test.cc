// A song in debug mode: the frame-rate overlay with its memory and song lines, the console's "dst", the
// debug panel's skip and win, and the debug time bar, which seeks the song once the finger lets go.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/debug/debug_console.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "game/core/game_config.h"
#include "game/devtools/debug_console_window.h"
#include "game/devtools/debug_music_timebar.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/fps_counter.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/scenes/debug_mode_steps.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

using engine::testing::Tap;

// Holds the screen at 360 by 640 and starts from cleared input. Debug mode, the console and input
// are process-wide, so the destructor has to put back what the test switches on, or later tests in
// the same run would start in debug mode.
class DebugSongRoadTest : public testing::SceneSwitchTest {
 protected:
  DebugSongRoadTest() {
    engine::Input::Reset();
    engine::Screen::SetResolution(360, 640);
  }
  ~DebugSongRoadTest() override {
    // The world goes before the statics are reset, so none of its objects is still alive to see
    // debug mode or the console change under it.
    world_.reset();
    PlayerDataStore::IsDebugMode = false;
    engine::DebugConsole::Clear();
    engine::DebugConsole::SetEnabled(false);
    engine::Input::Reset();
  }
  // Dereferences game_, which stays null until the game scene is open, so call it only after the
  // test has set that.
  float SongTime() const { return game_->musicController->GetCurrentTimePlay(); }
  // Takes a step of its own before drawing, so the song plays on by a frame with each capture;
  // compare song times with that in mind.
  engine::Image Capture(const std::string& name) {
    engine::Canvas::ForceUpdateCanvases();
    Step();
    return engine::testing::CaptureFrame(*world_, "debug_song", "portrait_9x16_" + name);
  }

  GameController* game_ = nullptr;
};

TEST_F(DebugSongRoadTest, TheOverlayPanelAndBarsDriveASongToItsResult) {
  testing::FreePlayWithoutStageSequences plain;
  Open(SceneController::SCENE_HOME);
  auto* home = engine::FindObjectOfType<HomeController>();
  // Ends as soon as Home starts loading its next scene, after 600 frames at the latest, or at once
  // when there is no HomeController.
  for (int i = 0; i < 600 && home && !home->IsNextSceneLoading(); ++i) Step();
  Step(60);
  ASSERT_TRUE(testing::TurnDebugModeOnFromSettings(*world_));
  ASSERT_TRUE(PlayerDataStore::IsDebugMode);
  LeaveHomeForModeSelect();
  PlayFirstFreePlaySong();
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
  game_ = GameController::THIS.Get();
  ASSERT_NE(game_, nullptr);
  for (int i = 0; i < 900 && !(game_->isPlaying() && SongTime() > 1); ++i) Step();
  ASSERT_TRUE(game_->isPlaying());
  Step(70);  // a refresh of the overlay after its first

  FpsCounter* overlay = FpsCounter::ins.Get();
  ASSERT_NE(overlay, nullptr);
  const std::string shown = overlay->text->Text();
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test; a later match gives npos and fails.
  EXPECT_EQ(shown.rfind("v" + GameConfig::GAME_VERSION_STR + " FPS: ", 0), 0u) << shown;
  EXPECT_NE(shown.find("\nAvaiableMem: 0MB\nUseMem: 0MB\n" + game_->musicController->currentSong.songName),
            std::string::npos)
      << shown;

  // "dst 5" at the console moves the song, notes and all.
  testing::PressKey(*world_, engine::KeyCode::BackQuote);
  auto* console = engine::FindObjectOfType<DebugConsoleWindow>(true);
  ASSERT_TRUE(console && console->IsOpen());
  // The jump is relative: from 1.5 s, "dst 5" must land near 6.5 s. The 0.2 s tolerance covers the
  // frames stepped while typing.
  float before = SongTime();
  ASSERT_TRUE(engine::testing::TypeOver(*world_, console->commandLine->GetGameObject(), "dst 5"));
  EXPECT_NEAR(SongTime(), before + 5, 0.2f);
  testing::PressKey(*world_, engine::KeyCode::BackQuote);
  ASSERT_FALSE(console->IsOpen());

  // The panel's skip, by the seconds in its field.
  ASSERT_TRUE(Tap(*world_, "BtnDebug"));
  const engine::Image panel = Capture("debug_panel");
  engine::GameObject* panelObject = engine::GameObject::Find("DebugPanel");
  ASSERT_NE(panelObject, nullptr);
  EXPECT_EQ(engine::testing::LabelProblems(*panelObject), std::vector<std::string>{});
  // Read again here because the capture stepped the world; the 10 s skip is measured from just
  // before the tap.
  before = SongTime();
  ASSERT_TRUE(Tap(*world_, "BtnSkipTime"));
  EXPECT_NEAR(SongTime(), before + 10, 0.2f);
  ASSERT_TRUE(Tap(*world_, "BtnClose"));

  // The debug bar: a drag to the middle changes only its texts; the release seeks there.
  auto* bar = engine::FindObjectOfType<DebugMusicTimebar>();
  ASSERT_NE(bar, nullptr);
  const engine::Rect area = engine::testing::WholeScreenRect(*bar->GetGameObject());
  // The press lands 2 pixels inside the left edge at mid-height, so that it hits the bar itself.
  const engine::Vector2 from{area.x + 2, area.y + area.height / 2};
  const engine::Vector2 to{area.x + area.width / 2, area.y + area.height / 2};
  engine::Input::State().PushPointerDown(3, from);
  Step();
  // Eight equal moves, the last with i = 8 ending exactly on the middle. The pointer id 3 must
  // stay the same from press to release for these to be one drag.
  for (int i = 1; i <= 8; ++i) {
    engine::Input::State().PushPointerMove(3, from + (to - from) * (static_cast<float>(i) / 8));
    Step();
  }
  const float whileDragging = SongTime();
  const engine::Image dragging = Capture("debug_bar_mid_drag");
  EXPECT_NEAR(bar->slider->Value(), 0.5f, 0.03f);
  EXPECT_LT(SongTime() - whileDragging, 0.1f) << "the song plays on unmoved";
  const Song& song = game_->musicController->currentSong;
  // An endTime of 0 means the song runs to the end of its audio. With startTime 10 and endTime 70
  // the length is 60, so a slider at 0.5 seeks to 10 + 30 = 40 s.
  const float length =
      (song.endTime > 0 ? song.endTime : game_->musicController->musicPlayer->GetLength()) - song.startTime;
  engine::Input::State().PushPointerUp(3, to);
  Step();
  EXPECT_NEAR(SongTime(), song.startTime + length * bar->slider->Value(), 0.2f);
  // Counts a pixel as lit when its three channels add up to more than 300 of 765: (100, 100, 100)
  // is not lit, (101, 100, 100) is.
  const auto lit = [](const uint8_t* p) { return p[0] + p[1] + p[2] > 300; };
  // Checked in the picture taken with the finger down, while the label areas are read now, so the
  // labels must not have moved since.
  for (engine::UiText* label : {overlay->text.Get(), bar->txtTimeLeft.Get(), bar->txtTimeElapsed.Get()})
    EXPECT_GT(engine::testing::PixelsIn(dragging, *engine::RectTransform::Of(*label->GetGameObject()), lit),
              10)
        << label->GetGameObject()->Name();

  // Win ends the song and shows its result.
  ASSERT_TRUE(Tap(*world_, "BtnDebug"));
  ASSERT_TRUE(Tap(*world_, "BtnEndGame"));
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 900), 0);
}

}  // namespace
}  // namespace tapline
