/*
 * Plays sprite animations when triggered, either each live entry in list order or a random pick
 * whose size comes from numAnimationRandom.
 */
#include "game/events/triggers/animation_clip_trigger.h"

#include <algorithm>

#include "game/core/random_extensions.h"

namespace tapline {

void AnimationClipTrigger::Describe(engine::TypeBuilder<AnimationClipTrigger>& type) {
  type.Inherit<DoTrigger>()
      .Field("animations", &AnimationClipTrigger::animations)
      .Field("numAnimationRandom", &AnimationClipTrigger::numAnimationRandom);
}

void AnimationClipTrigger::Trigger() {
  if (numAnimationRandom < 1)
    TriggerAll();
  else
    TriggerRandom();
}

void AnimationClipTrigger::TriggerAll() {
  for (const engine::Ref<engine::SpriteAnimation>& entry : animations)
    if (engine::SpriteAnimation* animation = entry.Get()) animation->Play();
}

void AnimationClipTrigger::TriggerRandom() {
  // The clamp is written back to the field: 5 with 3 animations becomes 3 and stays 3 even if the
  // list grows later. TakeRandom is thus never asked for more entries than there are.
  numAnimationRandom = std::min(numAnimationRandom, static_cast<int>(animations.size()));
  // A picked entry that is gone is passed over, as the every-entry path does.
  for (const engine::Ref<engine::SpriteAnimation>& entry :
       RandomExtensions::TakeRandom(animations, numAnimationRandom))
    if (engine::SpriteAnimation* animation = entry.Get()) animation->Play();
}

}  // namespace tapline
