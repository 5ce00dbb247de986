/*
 * Runs the frame-rate overlay in a small world with a fake device and compares the whole text it
 * writes. Stepping frames of a chosen length fixes the rate, while the level's mode, the debug
 * flag and the platform decide the layout and the extra lines. The debug flag, the current level,
 * the device and the memory figures are shared beyond one overlay, so the fixture puts them back
 * around each test.
 */
#include "game/gameplay/hud/fps_counter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/ui/rect_transform.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/storage/player_data_store.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class FpsOverlayTest : public engine::testing::WorldTest {
 protected:
  FpsOverlayTest() {
    device_ = std::make_shared<engine::FakeDevice>();
    // The LL suffix matters: 3000 times 1048576 is 3,145,728,000, more than a 32-bit int can hold.
    device_->memory.totalBytes = 3000LL * 1048576;
    // The 5 extra bytes must vanish when the figure is cut to whole megabytes: 1200 available, and
    // 3000 - 1200 = 1800 in use.
    device_->memory.availableBytes = 1200LL * 1048576 + 5;
    engine::Services::SetDevice(device_);
    // Both figures are static; the desktop case expects to read 0 for them, whatever ran before.
    FpsCounter::availMem = FpsCounter::UseMem = 0;
  }
  ~FpsOverlayTest() override {
    PlayerDataStore::IsDebugMode = false;
    LevelController::ins.Reset();
    engine::Services::Reset();
    FpsCounter::availMem = FpsCounter::UseMem = 0;
  }

  FpsCounter* MakeOverlay() {
    auto* fps = engine::CreateUiObject("Fps")->AddComponent<FpsCounter>();
    fps->text = engine::CreateUiObject("Text")->AddComponent<engine::UiText>();
    return fps;
  }
  LevelController* MakeLevel(GameMode mode) {
    engine::GameObject* object = engine::GameObject::Create("LevelController");
    // The object is switched off before the component goes on, and ins is set by hand, so the
    // tests do not depend on the level's own start-up.
    object->SetActive(false);
    auto* level = object->AddComponent<LevelController>();
    level->gameMode = mode;
    LevelController::ins = level;
    return level;
  }
  const std::string version_ = "v" + GameConfig::GAME_VERSION_STR;
  std::shared_ptr<engine::FakeDevice> device_;
};

TEST_F(FpsOverlayTest, TheRateIsTheRefreshFramesCutInSinglePrecisionOnTheModesLine) {
  struct Row {
    double frame;
    GameMode mode;
    bool level;
    std::string shown;
  };
  // 1 / 0.0167 is 59.88 and is cut to 59. A sixtieth stored in single precision lies slightly
  // above 1/60, so its rate falls just under 60 and also shows 59. The landscape modes put the
  // rate on a second line; the row without a level keeps the one-line form.
  const Row rows[] = {
      {0.010, GameMode::FreePlay, true, " FPS: 100"},
      {0.0167, GameMode::FreePlay, true, " FPS: 59"},
      {1.0 / 60, GameMode::StoryMode, false, " FPS: 59"},
      {0.020, GameMode::FreePlayLandscape, true, "\nFPS: 50"},
      {0.010, GameMode::FreePlayNoteUpLandscape, true, "\nFPS: 100"},
  };
  for (const Row& row : rows) {
    if (row.level) MakeLevel(row.mode);
    FpsCounter* fps = MakeOverlay();
    Step(1, row.frame);
    EXPECT_EQ(fps->text->Text(), version_ + row.shown) << row.frame;
    fps->GetGameObject()->SetActive(false);
    // Cleared after each row, so that the row marked as having no level really runs without one.
    LevelController::ins.Reset();
  }
}

TEST_F(FpsOverlayTest, ItRefreshesOncePerIntervalAndHiddenItDoesNothing) {
  FpsCounter* fps = MakeOverlay();
  // The first frame writes at once; later rates wait for the interval.
  Step(1, 0.010);
  Step(30, 0.020);  // 0.61 s: no refresh yet
  EXPECT_EQ(fps->text->Text(), version_ + " FPS: 100");
  // Now 1.2 s after the first refresh, so the interval has passed and the 20 ms frames show as 50.
  Step(30, 0.020);
  EXPECT_EQ(fps->text->Text(), version_ + " FPS: 50");

  // "is_show_hud" off hides a new overlay, which then neither writes nor queries memory.
  engine::PlayerPrefs::SetInt("is_show_fps", 1);
  engine::PlayerPrefs::SetInt("is_show_hud", 0);
  PlayerDataStore::IsDebugMode = true;
  device_->platform = engine::RuntimePlatform::Android;
  FpsCounter* hidden = MakeOverlay();
  Step(5);
  EXPECT_FALSE(hidden->text->GetGameObject()->ActiveSelf());
  EXPECT_EQ(hidden->text->Text(), "");
}

TEST_F(FpsOverlayTest, DebugModeAddsMemoryOnAndroidOnlyAndTheSongOfTheStart) {
  LevelController* level = MakeLevel(GameMode::FreePlay);
  auto song = std::make_shared<Song>();
  song->id = "lanternway";
  song->songName = "Lantern Way";
  level->listSong = {song};
  level->currentSongId = 0;
  // The same address goes to four difficulties, so the result does not hang on which one is
  // selected. The overlay shows just its last two path parts.
  for (int d = 0; d < 4; ++d)
    song->SetSongUrl(static_cast<DifficultMode>(d), "https://cdn.example.com/maps/song1", "");
  PlayerDataStore::IsDebugMode = true;
  FpsCounter* desktop = MakeOverlay();
  Step(1, 0.010);
  EXPECT_EQ(desktop->text->Text(),
            version_ + " FPS: 100\nAvaiableMem: 0MB\nUseMem: 0MB\nLantern Way\nmaps/song1");

  device_->platform = engine::RuntimePlatform::Android;
  FpsCounter* phone = MakeOverlay();
  Step(1, 0.010);
  EXPECT_EQ(FpsCounter::availMem, 1200);
  EXPECT_EQ(FpsCounter::UseMem, 1800);
  EXPECT_EQ(phone->text->Text(),
            version_ + " FPS: 100\nAvaiableMem: 1200MB\nUseMem: 1800MB\nLantern Way\nmaps/song1");

  // Off at start: no song line, even once the flag is on.
  PlayerDataStore::IsDebugMode = false;
  // The song line is settled when an overlay starts, the memory lines at each refresh: 70 frames
  // of 0.02 s pass the interval, and memory appears without the song.
  FpsCounter* late = MakeOverlay();
  Step(1, 0.010);
  EXPECT_EQ(late->text->Text(), version_ + " FPS: 100");
  PlayerDataStore::IsDebugMode = true;
  Step(70, 0.020);
  EXPECT_EQ(late->text->Text(), version_ + " FPS: 50\nAvaiableMem: 1200MB\nUseMem: 1800MB");
}

}  // namespace
}  // namespace tapline
