#pragma once

#include <vector>

#include "engine/anim/sprite_animation.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/core/do_trigger.h"

namespace tapline {

// Starts the default clip of its clip animations: all of them, or a few picked at random.
class AnimationClipTrigger : public DoTrigger {
 public:
  std::vector<engine::Ref<engine::SpriteAnimation>> animations;
  // Below 1: every entry in list order; else that many entries at random, the count clamped to the list
  // and kept, so an empty list falls back to the every-entry path from then on.
  int numAnimationRandom = 0;

  static void Describe(engine::TypeBuilder<AnimationClipTrigger>& type);

  void Trigger() override;

 private:
  void TriggerAll();
  void TriggerRandom();
};

}  // namespace tapline
