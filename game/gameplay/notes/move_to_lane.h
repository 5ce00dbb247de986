#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/tween/ease.h"

namespace tapline {

// Tweens its object onto a lane anchor of the running song, or onto any target, on the axes of the mask
// (an axis above 0 takes the target's coordinate). Driven from editor-set event lists.
class MoveToLane : public engine::Component {
 public:
  float timeMove = 0;
  engine::Ease ease = engine::Ease::Linear;
  engine::Vector3 isMoved{1, 0, 0};

  // A move already running is not stopped.
  void MoveToTarget(engine::Transform* target);
  // Nothing outside a song.
  void MoveToLaneX(int lane);

  static void Describe(engine::TypeBuilder<MoveToLane>& type);
};

}  // namespace tapline
