#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/core/do_trigger.h"

namespace tapline {

// Sets the trigger `triggerName` on each listed animator that has that parameter. A name holding "flash"
// is held back while flash effects are switched off in the settings.
class AnimationTrigger : public DoTrigger {
 public:
  std::vector<engine::Ref<engine::Animator>> animators;
  std::string triggerName;

  void Trigger() override;
  // The same for an animation that counts as started `alreadyRun` seconds ago.
  void TriggerFrom(float alreadyRun);

  static void Describe(engine::TypeBuilder<AnimationTrigger>& type);
};

}  // namespace tapline
