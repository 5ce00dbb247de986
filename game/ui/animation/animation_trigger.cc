/*
 * Passes one named trigger to a list of animators, with the plain form being a start from zero
 * seconds.
 */
#include "game/ui/animation/animation_trigger.h"

#include "game/core/game_helper.h"
#include "game/core/settings_store.h"

namespace tapline {

void AnimationTrigger::Trigger() {
  TriggerFrom(0);
}

void AnimationTrigger::TriggerFrom(float alreadyRun) {
  // The match is case-sensitive and anywhere in the name: "bigflash" is held back, "Flash" is not.
  // It ends the call before any animator is touched.
  if (triggerName.find("flash") != std::string::npos && !SettingsStore::isFlashLightEnable()) return;
  for (const engine::Ref<engine::Animator>& entry : animators)
    if (engine::Animator* animator = entry.Get(); GameHelper::AnimatorHasParameter(triggerName, animator))
      animator->SetTriggerFrom(triggerName, alreadyRun);
}

void AnimationTrigger::Describe(engine::TypeBuilder<AnimationTrigger>& type) {
  type.Inherit<DoTrigger>()
      .Field("animators", &AnimationTrigger::animators)
      .Field("triggerName", &AnimationTrigger::triggerName);
}

}  // namespace tapline
