/*
 * Builds one looping sequence at start, a wait followed by a rotation shake, and kills it at
 * destruction. The component itself is the sequence's target, and OnDestroy finds the sequence by
 * that same reference.
 */
#include "game/ui/animation/shake_random.h"

#include "engine/core/random.h"
#include "engine/tween/tweens.h"

namespace tapline {

void ShakeRandom::Start() {
  // Drawn once, outside the sequence, so each of the 1000 loops waits equally long: a draw of 4
  // with a `timeShake` of 1 gives rounds of 5 seconds.
  timeWait = engine::Random::Range(minTime, maxTime);
  engine::Tweens::NewSequence()
      .AppendInterval(timeWait)
      .Append(engine::Tweens::ShakeRotation(GetTransform(), timeShake, strengthRotate, 10, 90, true))
      .SetLoops(1000, engine::LoopType::Restart)
      .SetTarget(engine::Ref<engine::Object>(this));
}

void ShakeRandom::OnDestroy() {
  engine::Tweens::Kill(engine::Ref<engine::Object>(this));
}

void ShakeRandom::Describe(engine::TypeBuilder<ShakeRandom>& type) {
  type.Field("minTime", &ShakeRandom::minTime)
      .Field("maxTime", &ShakeRandom::maxTime)
      .Field("timeShake", &ShakeRandom::timeShake)
      .Field("strengthRotate", &ShakeRandom::strengthRotate);
}

}  // namespace tapline
