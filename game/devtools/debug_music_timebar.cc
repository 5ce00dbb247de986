/*
 * Lets a developer seek in the song by dragging its time bar. While the slider moves only the
 * shown times change; releasing the pointer moves the game.
 */
#include "game/devtools/debug_music_timebar.h"

#include <string>

#include "engine/core/log.h"
#include "engine/text/number_format.h"
#include "game/gameplay/game_controller.h"

namespace tapline {

void DebugMusicTimebar::Describe(engine::TypeBuilder<DebugMusicTimebar>& type) {
  type.Inherit<MusicTimeBar>().Field("lastSliderValue", &DebugMusicTimebar::lastSliderValue);
}

void DebugMusicTimebar::Start() {
  engine::Slider* bar = slider.Get();
  if (!bar) return;
  const engine::Ref<DebugMusicTimebar> self(this);
  // The listener looks the bar up through a Ref on each call, so a slider that outlives it calls
  // nothing.
  bar->onValueChanged.AddListener([self](float value) {
    if (DebugMusicTimebar* live = self.Get()) live->OnSliderValueChanged(value);
  });
  lastSliderValue = bar->Value();
}

void DebugMusicTimebar::OnSliderValueChanged(float value) {
  Window window;
  if (!PlayingWindow(window)) return;
  ShowTimes(window.length * value, window.length);
}

void DebugMusicTimebar::OnPointerUp(engine::PointerEventData&) {
  engine::Slider* bar = slider.Get();
  // A release at the last value does not seek.
  if (!bar || bar->Value() == lastSliderValue) return;
  const float value = bar->Value();
  engine::Log::Info("sliderTime value changed from " + engine::NumberFormat::ToString(lastSliderValue) +
                    " to " + engine::NumberFormat::ToString(value));
  lastSliderValue = value;
  Window window;
  GameController* running = GameController::THIS.Get();
  if (!running || !PlayingWindow(window)) return;
  // Times are shown from the window's start but sought in song time: start 10, length 60 and value
  // 0.5 show 30 and seek to 40.
  const float target = window.length * value;
  ShowTimes(target, window.length);
  running->SeekToTime(target + window.start);
}

}  // namespace tapline
