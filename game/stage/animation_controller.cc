/*
 * Plays animator states by clip name: the animator is looked up once in Awake, and both play
 * methods end in PlayAnimation, which does nothing without one.
 */
#include "game/stage/animation_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"

namespace tapline {

void AnimationController::Describe(engine::TypeBuilder<AnimationController>& type) {
  type.Field("animationClips", &AnimationController::animationClips);
}

void AnimationController::Awake() {
  animator_ = GetComponent<engine::Animator>();
}

void AnimationController::PlayRandomAnimation() {
  // An empty list has no valid index to draw.
  if (animationClips.empty()) return;
  PlayAnimation(animationClips[engine::Random::Range(0, static_cast<int>(animationClips.size()))]);
}

void AnimationController::PlayAnimation(const engine::SpriteClip& clip) {
  if (engine::Animator* animator = animator_.Get()) animator->Play(clip.name);
}

}  // namespace tapline
