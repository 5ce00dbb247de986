#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/math/vector.h"

namespace tapline {

// A stage layer that drifts by a share of the stage root's movement (the running controller's
// `background`, which the camera focus moves), so layers with different shares move at different speeds.
// Each frame, after the regular updates, it tweens its world x and y over that frame's scaled step by the
// root's movement since the last frame times `parallaxEffectMultiplier`. Those tweens set the world
// position, so even a layer under the root moves by that share alone: 0 holds it still, 1 moves it with
// the root, other values scale or reverse the movement.
class ParallaxBackground : public engine::Component {
 public:
  float parallaxEffectMultiplier = 0;
  engine::Ref<engine::GameObject> followTarget;
  engine::Vector3 lastTargetPosition;

  static void Describe(engine::TypeBuilder<ParallaxBackground>& type);

  void SetValue(float value) { parallaxEffectMultiplier = value; }
  float GetValue() const { return parallaxEffectMultiplier; }

  void Start() override;
  void LateUpdate() override;

 private:
  // Takes the running controller's stage root as the followed object; false while there is none.
  bool FindFollowTarget();
};

}  // namespace tapline
