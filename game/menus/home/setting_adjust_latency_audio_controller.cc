/*
 * Runs a looping note-and-click exercise, measures each tap against the note's arrival and edits
 * the stored note delay. OnEnable resets everything, loads the stored delay and starts playing;
 * Update then moves the note and starts one click per loop. StartLoop and Update maintain the
 * arrival times on the unscaled clock, and taps are compared with them. Edits stay in the offset
 * field until OnClickButtonDone stores it, so leaving the screen another way drops them at the
 * next OnEnable.
 */
#include "game/menus/home/setting_adjust_latency_audio_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "game/core/game_config.h"
#include "game/gameplay/notes/heard_time.h"
#include "game/menus/home/delay_text.h"
#include "game/menus/home/setting_controller.h"
#include "game/menus/home/tap_time.h"

namespace tapline {
namespace {

using engine::Vector3;

// Halves go to the even integer (the default rounding mode).
double RoundHalfEven(double value) {
  return std::nearbyint(value);
}

float HeightOfMilliseconds(double milliseconds) {
  // Seconds times speed: 100 ms at 350 units per second is a height of 35.
  return static_cast<float>(milliseconds * SettingAdjustLatencyAudioController::NOTE_SPEED / 1000);
}

}  // namespace

void SettingAdjustLatencyAudioController::Describe(
    engine::TypeBuilder<SettingAdjustLatencyAudioController>& type) {
  using C = SettingAdjustLatencyAudioController;
  type.Field("clip", &C::clip)
      .Field("audioSource", &C::audioSource)
      .Field("noteTransform", &C::noteTransform)
      .Field("defaultNoteTransform", &C::defaultNoteTransform)
      .Field("lineTransform", &C::lineTransform)
      .Field("lineTouchTransform", &C::lineTouchTransform)
      .Field("offsetTimeText", &C::offsetTimeText)
      .Field("offsetTimeTouchText", &C::offsetTimeTouchText)
      .Field("meanTimeText", &C::meanTimeText)
      .Field("startButton", &C::startButton)
      .Operation("OnClickButtonStart", &C::OnClickButtonStart)
      .Operation("InCreaseOffsetTime", &C::InCreaseOffsetTime)
      .Operation("DecreaseOffsetTime", &C::DecreaseOffsetTime)
      .Operation("OnClickButtonResetOffsetTime", &C::OnClickButtonResetOffsetTime)
      .Operation("OnClickButtonTouchNote", &C::OnClickButtonTouchNote)
      .Operation("ApplyMeasuredOffset", &C::ApplyMeasuredOffset)
      .Operation("OnClickButtonDone", &C::OnClickButtonDone);
}

void SettingAdjustLatencyAudioController::OnEnable() {
  // The reset comes first because it sets the state to PREPARING; the start call below then
  // switches it to PLAYING.
  ResetCalibration();
  backdrop.Suspend();
  OnClickButtonStart();
}

void SettingAdjustLatencyAudioController::OnDisable() {
  backdrop.Restore();
}

void SettingAdjustLatencyAudioController::ResetCalibration() {
  state = LatencyCalibrationState::PREPARING;
  engine::AudioSystem& audio = engine::AudioSystem::Current();
  // Frames over rate gives seconds: 480 frames at 48000 per second is a lead of 0.01 s.
  clickLead =
      static_cast<float>(audio.Device().Format().latencyFrames) / static_cast<float>(audio.SampleRate());
  const Vector3 start = defaultNoteTransform ? defaultNoteTransform->LocalPosition() : Vector3();
  // Needed before StartLoop, which adds it to the loop's start. A start height of 350 gives one
  // second of fall.
  arrivalTime = start.y / NOTE_SPEED;
  StartLoop(engine::Time::State().unscaledTime);
  // StartLoop has just copied the arrival left from an earlier showing into this field. Moving it
  // far into the past keeps the first taps from matching it.
  previousArrivalAt_ = -1e9;
  tapDeviations.clear();
  if (engine::UiText* text = meanTimeText.Get()) text->SetText("");
  if (engine::Transform* marker = lineTouchTransform.Get()) marker->SetLocalPosition({0, 9999, 0});
  // The stored delay passes through the same clamp as an edited one.
  SetOffset(SettingController::GetTimeNoteDelay(SettingController::CurrentAudioOutputDeviceSelected));
}

void SettingAdjustLatencyAudioController::StartLoop(double now) {
  // Saved before arrivalAt_ is overwritten below, so a tap handled just after the restart can
  // still be matched to the loop it belonged to.
  previousArrivalAt_ = arrivalAt_;
  loopStart_ = now;
  loopTime = 0;
  clickPlayed = false;
  arrivalHeard_ = false;
  // A first estimate from the frame clock; Update replaces it once the click's heard instant is
  // known.
  arrivalAt_ = now + arrivalTime;
  const Vector3 start = defaultNoteTransform ? defaultNoteTransform->LocalPosition() : Vector3();
  if (engine::Transform* note = noteTransform.Get()) note->SetLocalPosition(start);
}

void SettingAdjustLatencyAudioController::OnClickButtonStart() {
  if (engine::GameObject* button = startButton.Get()) button->SetActive(false);
  state = LatencyCalibrationState::PLAYING;
}

// Real time throughout: the screen also runs over a paused song, and its click plays in real time.
void SettingAdjustLatencyAudioController::Update() {
  if (state != LatencyCalibrationState::PLAYING) return;
  const double now = engine::Time::State().unscaledTime;
  // The new loop starts at this frame's time, not at an exact multiple of two seconds. A long
  // frame therefore shifts the next loop instead of shortening it.
  if (now - loopStart_ >= LOOP_SECONDS) StartLoop(now);
  loopTime = static_cast<float>(now - loopStart_);
  engine::AudioSource* source = audioSource.Get();
  // With an arrival time of 1 s and a lead of 0.01 s, the click starts on the first frame past
  // 0.99 s. The flag keeps it to one start per loop.
  if (!clickPlayed && loopTime > arrivalTime - clickLead) {
    clickPlayed = true;
    if (source) {
      source->SetClip(clip.Get());
      source->SetTime(0);
      source->Play();
    }
  }
  // Once the mixer has taken the click, its heard instant is known: the note keeps to it.
  if (clickPlayed && !arrivalHeard_ && source)
    if (const std::optional<double> heard = source->HeardTimeOf(0)) {
      // Taps handled before this point are measured against the estimate made in StartLoop.
      arrivalAt_ = *heard + HeardTime::AudioDelayShift();
      arrivalHeard_ = true;
    }
  // The height is the time remaining times the speed, so the note crosses 0 at arrival whatever
  // the frame rate: 175 half a second before, -35 a tenth of a second after. Only y changes.
  if (engine::Transform* note = noteTransform.Get())
    note->SetLocalPosition({note->LocalPosition().x, static_cast<float>(NOTE_SPEED * (arrivalAt_ - now)),
                            note->LocalPosition().z});
}

void SettingAdjustLatencyAudioController::InCreaseOffsetTime() {
  SetOffset(offset + static_cast<float>(GameConfig::ADJUST_LATENCY_TIME_STEP));
}

void SettingAdjustLatencyAudioController::DecreaseOffsetTime() {
  SetOffset(offset - static_cast<float>(GameConfig::ADJUST_LATENCY_TIME_STEP));
}

void SettingAdjustLatencyAudioController::OnClickButtonResetOffsetTime() {
  // The default as configured, not clamped.
  offset = SettingController::CurrentAudioOutputDeviceSelected.empty()
               ? GameConfig::DEFAULT_LATENCY_TIME
               : GameConfig::DEFAULT_LATENCY_BLUETOOTH_TIME;
  // SetOffset would clamp the configured default, so the text and marker are refreshed directly.
  RefreshOffset();
}

void SettingAdjustLatencyAudioController::OnClickButtonTouchNote() {
  if (state != LatencyCalibrationState::PLAYING) return;
  const double pressed = TapPressTime();
  // The nearer arrival wins. With arrivals at 1.0 s and 3.0 s, a press at 1.9 s handled after the
  // loop restarted is 0.9 s from the first and 1.1 s from the second, so it counts as 900 ms late.
  const double arrival = std::abs(pressed - previousArrivalAt_) < std::abs(pressed - arrivalAt_)
                             ? previousArrivalAt_
                             : arrivalAt_;
  // In whole microseconds, so that a tap half a step off keeps to the half-to-even rule below.
  const double lateMs = std::round((pressed - arrival) * 1e6) / 1000;
  // The deviation is kept before rounding to steps, so the step size does not coarsen the mean.
  tapDeviations.push_back(static_cast<float>(lateMs));
  // A configured step below 1 would divide by zero: whole milliseconds then.
  const int step = std::max(GameConfig::ADJUST_LATENCY_TIME_STEP, 1);
  // The sign turns so that a late tap lands below the line. With a step of 10, a tap 25 ms late
  // gives -2.5 steps, which rounds to -2: tapMs is -20, the marker sits at -7 and the text reads
  // 20ms.
  const double steps = RoundHalfEven(-lateMs / step);
  const int64_t tapMs = static_cast<int64_t>(steps) * step;
  if (engine::Transform* marker = lineTouchTransform.Get())
    marker->SetLocalPosition({0, static_cast<float>(RoundHalfEven(HeightOfMilliseconds(double(tapMs)))), 0});
  if (engine::UiText* text = offsetTimeTouchText.Get()) text->SetText(std::to_string(-tapMs) + "ms");
  if (engine::UiText* text = meanTimeText.Get())
    text->SetText("Average " + std::to_string(std::lround(MeanDeviation())) + "ms");
}

float SettingAdjustLatencyAudioController::MeanDeviation() const {
  // Avoids dividing zero by zero before the first tap.
  if (tapDeviations.empty()) return 0;
  double sum = 0;
  for (float deviation : tapDeviations) sum += deviation;
  return static_cast<float>(sum / static_cast<double>(tapDeviations.size()));
}

void SettingAdjustLatencyAudioController::ApplyMeasuredOffset() {
  // Halves round away from zero here, so a mean of 12.5 becomes 13. Without taps the mean is 0,
  // which sets the offset to 0.
  SetOffset(static_cast<float>(std::lround(MeanDeviation())));
}

void SettingAdjustLatencyAudioController::OnClickButtonDone() {
  SettingController::SetTimeNoteDelay(offset, SettingController::CurrentAudioOutputDeviceSelected);
  GetGameObject()->SetActive(false);
}

void SettingAdjustLatencyAudioController::SetOffset(float milliseconds) {
  // One limit serves both signs, so the configured maximum must not be negative: std::clamp
  // requires its lower bound not to exceed the upper.
  const auto bound = static_cast<float>(GameConfig::MAX_LATENCY_AUDIO_TIME);
  offset = std::clamp(milliseconds, -bound, bound);
  RefreshOffset();
}

void SettingAdjustLatencyAudioController::RefreshOffset() {
  if (engine::UiText* text = offsetTimeText.Get()) text->SetText(DelayText(offset));
  // Negated to match the tap marker, where late is below the line: an offset of 40 ms puts this
  // marker at -14.
  if (engine::Transform* marker = lineTransform.Get())
    marker->SetLocalPosition({0, -HeightOfMilliseconds(offset), 0});
}

}  // namespace tapline
