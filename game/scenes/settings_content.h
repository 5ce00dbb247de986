#pragma once

#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/home/setting_controller.h"

namespace tapline {

// The settings panel as scene content: a hidden canvas of its own with the SettingController, its
// scrolling rows of controls, and the settings button that opens it. Home, the mode select and the game
// scene's pause panel each place the button; the panel is made on its first opening
// (SettingController::Panel) and its close button hides it again.
struct SettingsPanel {
  SettingController* settings = nullptr;
  // The empty row under the note delay, named "CalibrationRow", where the calibration screens' buttons go.
  engine::RectTransform* calibrationRow = nullptr;
};

// The panel, hidden, drawn over the scene's other canvases.
SettingsPanel ComposeSettingsPanel();
// The settings button: the kit's gear, opening the scene's panel (it registers the panel's composition).
engine::Button* MakeSettingsButton(engine::Transform* parent, engine::Vector2 anchorMin,
                                   engine::Vector2 anchorMax);
// The flag picker of the language: its button in the rect, its list over the middle of `parent`.
void ComposeLanguagePicker(engine::Transform* parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax);
// The calibration row of a composed panel; null for a panel without one.
engine::RectTransform* CalibrationRow(const SettingController& settings);
// Registers the types and templates of the settings screens.
void RegisterSettingsContent();

}  // namespace tapline
