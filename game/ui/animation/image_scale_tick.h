#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/math/vector.h"
#include "game/ui/animation/i_beat_tick_listener.h"

namespace tapline {

// A scale pulse on every beat: from the rest scale to `scale` over `time`, then back over `time`. The
// depth scale is set to 0 throughout. A new beat does not stop the tweens of the previous pulse. A pulse
// starts as far run as the time since its beat was heard.
class ImageScaleTick : public engine::Component, public IBeatTickListener {
 public:
  engine::Vector2 scale{0, 0};
  float time = 0.5f;

  void Awake() override;
  void Tick(int bpm, float sinceBeat) override;

  static void Describe(engine::TypeBuilder<ImageScaleTick>& type);

 private:
  engine::Vector2 restScale;
};

}  // namespace tapline
