#pragma once

#include "engine/ui/event_handlers.h"
#include "game/gameplay/hud/music_time_bar.h"

namespace tapline {

// The developer's time bar: its slider does not follow the song. Dragging it shows the target times; the
// release seeks the running song there, when the value moved since the last seek.
class DebugMusicTimebar : public MusicTimeBar, public engine::IPointerUpHandler {
 public:
  // The slider's value at start or at the last seek.
  float lastSliderValue = 0;

  static void Describe(engine::TypeBuilder<DebugMusicTimebar>& type);
  void Start() override;
  void Update() override {}
  void OnPointerUp(engine::PointerEventData& data) override;
  // While dragging: the texts show the target; the song is not touched.
  void OnSliderValueChanged(float value);
};

}  // namespace tapline
