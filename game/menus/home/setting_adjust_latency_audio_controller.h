#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// The audio latency calibration screen: a note falls toward the tap line in a two-second loop and reaches
// it when its click is heard (HeardTime: the click's heard instant comes from the audio clock, not from the
// frame that started it). A tap, stamped with its input event's time, shows in whole steps how far the note
// still was from the line; the taps' mean, in whole milliseconds, is the output latency the device does not
// report. The player copies the mean into the offset or moves the offset in steps, and Done stores it as
// the note delay of the output being edited (SettingController's CurrentAudioOutputDeviceSelected), the
// same value the music delay screen measures. Heights are local units of the note's parent, the line at 0;
// a time of t ms is a height of t × NOTE_SPEED / 1000.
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
  // The mean of the taps so far.
  engine::Ref<engine::UiText> meanTimeText;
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
  // Seconds the click starts before the note arrives: the output's reported latency, so that it is heard
  // about when the note arrives; the note then keeps to the click's heard instant.
  float clickLead = 0;
  // Milliseconds each tap came after its click was heard (less the configured delay shift): the unit of
  // the note delay.
  std::vector<float> tapDeviations;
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
  // The taps' mean, rounded to a whole millisecond, into the offset.
  void ApplyMeasuredOffset();
  // Stores the offset for the output being edited and closes the screen.
  void OnClickButtonDone();

  // The mean of tapDeviations; 0 without a tap.
  float MeanDeviation() const;

 private:
  void ResetCalibration();
  void StartLoop(double now);
  void SetOffset(float milliseconds);
  void RefreshOffset();

  // Real seconds on the frame clock: the current loop's start, and when the note reaches the line in this
  // loop and the last (a late tap may come after the next loop began).
  double loopStart_ = 0;
  double arrivalAt_ = 0;
  double previousArrivalAt_ = -1e9;
  bool arrivalHeard_ = false;
};

}  // namespace tapline
