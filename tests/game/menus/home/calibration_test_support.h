#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/templates.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "game/menus/home/setting_controller.h"
#include "game/scenes/latency_calibration_content.h"
#include "game/scenes/scene_widgets.h"

namespace tapline::testing {

// A calibration screen from its template, placed hidden on a screen canvas; SettingController's edited
// output is put back after each test.
template <class Screen>
Screen* PlaceCalibrationScreen(const char* path) {
  RegisterLatencyCalibrationContent();
  engine::Canvas* canvas = MakeScreenCanvas("Canvas", 0);
  engine::GameObject* screen = engine::Instantiate(engine::Templates::Load(path), canvas->GetTransform());
  return screen ? screen->GetComponent<Screen>() : nullptr;
}

class EditedOutput {
 public:
  explicit EditedOutput(const std::string& output) {
    SettingController::CurrentAudioOutputDeviceSelected = output;
  }
  ~EditedOutput() { SettingController::CurrentAudioOutputDeviceSelected.clear(); }
};

}  // namespace tapline::testing
