/*
 * Turns the object by 360 degrees at even speed for 10000 loops, which at a `timePerLoop` of 10
 * adds up to 100000 seconds.
 */
#include "game/ui/animation/rotation_loop.h"

#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"

namespace tapline {

void RotationLoop::Start() {
  engine::Tweens::RotateZBy(GetTransform(), 360, timePerLoop)
      .SetEase(engine::Ease::Linear)
      .SetLoops(10000, engine::LoopType::Restart);
}

void RotationLoop::Describe(engine::TypeBuilder<RotationLoop>& type) {
  type.Field("timePerLoop", &RotationLoop::timePerLoop);
}

}  // namespace tapline
