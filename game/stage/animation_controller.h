#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/sprite_clip.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"

namespace tapline {

// Plays a random or a given clip on its object's animator; for scene controls and animation events.
class AnimationController : public engine::Component {
 public:
  std::vector<engine::SpriteClip> animationClips;

  static void Describe(engine::TypeBuilder<AnimationController>& type);
  void Awake() override;

  // The state named like a clip drawn uniformly from the list.
  void PlayRandomAnimation();
  // The state named like `clip`.
  void PlayAnimation(const engine::SpriteClip& clip);

 private:
  engine::Ref<engine::Animator> animator_;
};

}  // namespace tapline
