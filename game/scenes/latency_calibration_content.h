#pragma once

#include "engine/core/transform.h"

namespace tapline {

// The two calibration screens ("Prefabs/SettingAdjustLatencyAudioScreen", "Prefabs/SettingMusicDelayScreen",
// each a hidden full-screen panel for a settings panel to place) and the Bluetooth latency advice shown at a
// song's end ("maps/TutorialAdjustLatencyAudioCanvas", its texts "Dialogue/latency-advice[-<code>]").
void RegisterLatencyCalibrationContent();

// Places both calibration screens, hidden, as the last children of `screensParent` (over what it shows), and
// their opening buttons, "Latency" and "Music delay", side by side across `buttonRow`.
void PlaceCalibrationScreens(engine::Transform* screensParent, engine::Transform* buttonRow);

inline constexpr const char* kLatencyScreenPath = "Prefabs/SettingAdjustLatencyAudioScreen";
inline constexpr const char* kMusicDelayScreenPath = "Prefabs/SettingMusicDelayScreen";

}  // namespace tapline
