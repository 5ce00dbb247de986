#pragma once

#include "engine/core/component_type.h"
#include "game/ui/animation/animation_trigger.h"
#include "game/ui/animation/i_beat_tick_listener.h"

namespace tapline {

// Fires its animation trigger on every beat of the song, once its object is in the stage's beat list.
class AnimationTick : public AnimationTrigger, public IBeatTickListener {
 public:
  static void Describe(engine::TypeBuilder<AnimationTick>& type) { type.Inherit<AnimationTrigger>(); }

  // The tempo does not matter: every beat fires, its animation started when the beat was heard.
  void Tick(int, float sinceBeat) override { TriggerFrom(sinceBeat); }
};

}  // namespace tapline
