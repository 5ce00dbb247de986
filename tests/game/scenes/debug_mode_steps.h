#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/debug/debug_console.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/screen_shape.h"
#include "tests/support/tap.h"

namespace tapline::testing {

// A key pressed and let go, a frame each.
inline void PressKey(engine::World& world, engine::KeyCode key, double frameSeconds = 1.0 / 60.0) {
  engine::Input::State().PushKeyDown(key);
  world.Step(frameSeconds);
  engine::Input::State().PushKeyUp(key);
  world.Step(frameSeconds);
}

// From the open Home: the settings button, then five presses on the settings title, the hidden switch
// that turns debug mode on and brings Home back.
inline ::testing::AssertionResult TurnDebugModeOnFromSettings(engine::World& world) {
  if (auto tapped = engine::testing::Tap(world, "BtnSettings"); !tapped) return tapped;
  world.Step(1.0 / 60.0);
  world.Step(1.0 / 60.0);
  for (int press = 0; press < 5; ++press)
    if (auto tapped = engine::testing::Tap(world, "SettingsCanvas/Title"); !tapped)
      return tapped << " press " << press;
  for (int frame = 0; frame < 30; ++frame) world.Step(1.0 / 60.0);
  return ::testing::AssertionSuccess();
}

// A developer's run from Home at one screen shape; debug mode, the console and the debug clock are put
// back after it.
class DebugModeRoadTest : public SceneSwitchTest, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  explicit DebugModeRoadTest(std::string captureFolder) : captureFolder_(std::move(captureFolder)) {
    engine::Input::Reset();
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
  }
  ~DebugModeRoadTest() override {
    world_.reset();
    PlayerDataStore::IsDebugMode = false;
    engine::DebugConsole::Clear();
    engine::DebugConsole::SetEnabled(false);
    GameClock::ClearDebugOffset();
    engine::Input::Reset();
  }
  void OpenHome() {
    Open(SceneController::SCENE_HOME);
    auto* home = engine::FindObjectOfType<HomeController>();
    for (int i = 0; i < 600 && home && !home->IsNextSceneLoading(); ++i) Step();
    Step(60);  // the loading overlay fades out
  }
  engine::Image Capture(const std::string& name) {
    engine::Canvas::ForceUpdateCanvases();
    Step();
    return engine::testing::CaptureFrame(*world_, captureFolder_, std::string(GetParam().name) + "_" + name);
  }

 private:
  std::string captureFolder_;
};

}  // namespace tapline::testing
