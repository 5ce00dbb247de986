#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_text.h"
#include "game/menus/home/calibration_backdrop.h"

namespace tapline {

enum class LatencyCalibrationState : int32_t { PREPARING = 0, PLAYING = 1 };

// The audio latency calibration screen: a note falls toward the tap line in a two-second loop and a click
// starts the fixed audio lead before it arrives. A tap shows, in whole steps, how far the note still was
// from the line; the player moves the offset in steps until its marker sits where the taps land, and Done
// stores it as the note delay of the output being edited (SettingController's
// CurrentAudioOutputDeviceSelected). Heights are local units of the note's parent, the line at 0; a time
// of t ms is a height of t × NOTE_SPEED / 1000.
class SettingAdjustLatencyAudioController : public engine::Component {
 public:
  static constexpr float NOTE_SPEED = 350;
  static constexpr float LOOP_SECONDS = 2;

  // --- Set in the screen's template -------------------------------------------------------------------
  engine::Ref<engine::AudioClip> clip;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::Transform> noteTransform;
  // Its local position is the note's start.
  engine::Ref<engine::Transform> defaultNoteTransform;
  // The offset marker and the tap marker.
  engine::Ref<engine::Transform> lineTransform;
  engine::Ref<engine::Transform> lineTouchTransform;
  engine::Ref<engine::UiText> offsetTimeText;
  engine::Ref<engine::UiText> offsetTimeTouchText;
  engine::Ref<engine::GameObject> startButton;

  // --- Run time ---------------------------------------------------------------------------------------
  // Milliseconds, the value being edited.
  float offset = 0;
  LatencyCalibrationState state = LatencyCalibrationState::PREPARING;
  // Seconds since the current loop began.
  float loopTime = 0;
  bool clickPlayed = false;
  // Seconds the note needs from its start to the line.
  float arrivalTime = 0;
  // Seconds the click starts before the note arrives: the game's fixed audio delays.
  float clickLead = 0;
  CalibrationBackdrop backdrop;

  static void Describe(engine::TypeBuilder<SettingAdjustLatencyAudioController>& type);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnClickButtonStart();
  void InCreaseOffsetTime();
  void DecreaseOffsetTime();
  void OnClickButtonResetOffsetTime();
  // A tap: how early (negative) or late the tap was, in whole steps; the offset stays.
  void OnClickButtonTouchNote();
  // Stores the offset for the output being edited and closes the screen.
  void OnClickButtonDone();

 private:
  void ResetCalibration();
  void SetOffset(float milliseconds);
  void RefreshOffset();
};

}  // namespace tapline
