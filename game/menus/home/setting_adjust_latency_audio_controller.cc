#include "game/menus/home/setting_adjust_latency_audio_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "game/core/game_config.h"
#include "game/menus/home/delay_text.h"
#include "game/menus/home/setting_controller.h"

namespace tapline {
namespace {

using engine::Vector3;

// Halves go to the even integer (the default rounding mode).
double RoundHalfEven(double value) {
  return std::nearbyint(value);
}

float HeightOfMilliseconds(double milliseconds) {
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
      .Field("startButton", &C::startButton)
      .Operation("OnClickButtonStart", &C::OnClickButtonStart)
      .Operation("InCreaseOffsetTime", &C::InCreaseOffsetTime)
      .Operation("DecreaseOffsetTime", &C::DecreaseOffsetTime)
      .Operation("OnClickButtonResetOffsetTime", &C::OnClickButtonResetOffsetTime)
      .Operation("OnClickButtonTouchNote", &C::OnClickButtonTouchNote)
      .Operation("OnClickButtonDone", &C::OnClickButtonDone);
}

void SettingAdjustLatencyAudioController::OnEnable() {
  ResetCalibration();
  backdrop.Suspend();
  OnClickButtonStart();
}

void SettingAdjustLatencyAudioController::OnDisable() {
  backdrop.Restore();
}

void SettingAdjustLatencyAudioController::ResetCalibration() {
  state = LatencyCalibrationState::PREPARING;
  clickLead = GameConfig::DELAY_TIME_PLAY_MUSIC + GameConfig::DELAY_TIME_CUSTOM_DEFAULT;
  const Vector3 start = defaultNoteTransform ? defaultNoteTransform->LocalPosition() : Vector3();
  if (engine::Transform* note = noteTransform.Get()) note->SetLocalPosition(start);
  loopTime = 0;
  clickPlayed = false;
  arrivalTime = start.y / NOTE_SPEED;
  if (engine::Transform* marker = lineTouchTransform.Get()) marker->SetLocalPosition({0, 9999, 0});
  SetOffset(SettingController::GetTimeNoteDelay(SettingController::CurrentAudioOutputDeviceSelected));
}

void SettingAdjustLatencyAudioController::OnClickButtonStart() {
  if (engine::GameObject* button = startButton.Get()) button->SetActive(false);
  state = LatencyCalibrationState::PLAYING;
}

void SettingAdjustLatencyAudioController::Update() {
  if (state != LatencyCalibrationState::PLAYING) return;
  const float delta = engine::Time::DeltaTime();
  loopTime += delta;
  engine::Transform* note = noteTransform.Get();
  if (loopTime >= LOOP_SECONDS) {
    if (note && defaultNoteTransform) note->SetLocalPosition(defaultNoteTransform->LocalPosition());
    clickPlayed = false;
    loopTime = 0;
  } else if (note) {
    note->SetLocalPosition(note->LocalPosition() - Vector3(0, NOTE_SPEED * delta, 0));
  }
  if (!clickPlayed && loopTime > arrivalTime - clickLead) {
    clickPlayed = true;
    if (engine::AudioSource* source = audioSource.Get()) {
      source->SetClip(clip.Get());
      source->SetTime(0);
      source->Play();
    }
  }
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
  RefreshOffset();
}

void SettingAdjustLatencyAudioController::OnClickButtonTouchNote() {
  if (state != LatencyCalibrationState::PLAYING) return;
  const engine::Transform* note = noteTransform.Get();
  if (!note) return;
  // A configured step below 1 would divide by zero: whole milliseconds then.
  const int step = std::max(GameConfig::ADJUST_LATENCY_TIME_STEP, 1);
  const double steps = RoundHalfEven(double(note->LocalPosition().y) * 1000 / NOTE_SPEED / step);
  const int64_t tapMs = static_cast<int64_t>(steps) * step;
  if (engine::Transform* marker = lineTouchTransform.Get())
    marker->SetLocalPosition({0, static_cast<float>(RoundHalfEven(HeightOfMilliseconds(double(tapMs)))), 0});
  if (engine::UiText* text = offsetTimeTouchText.Get()) text->SetText(std::to_string(-tapMs) + "ms");
}

void SettingAdjustLatencyAudioController::OnClickButtonDone() {
  SettingController::SetTimeNoteDelay(offset, SettingController::CurrentAudioOutputDeviceSelected);
  GetGameObject()->SetActive(false);
}

void SettingAdjustLatencyAudioController::SetOffset(float milliseconds) {
  const auto bound = static_cast<float>(GameConfig::MAX_LATENCY_AUDIO_TIME);
  offset = std::clamp(milliseconds, -bound, bound);
  RefreshOffset();
}

void SettingAdjustLatencyAudioController::RefreshOffset() {
  if (engine::UiText* text = offsetTimeText.Get()) text->SetText(DelayText(offset));
  if (engine::Transform* marker = lineTransform.Get())
    marker->SetLocalPosition({0, -HeightOfMilliseconds(offset), 0});
}

}  // namespace tapline
