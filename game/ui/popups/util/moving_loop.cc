/*
 * Computes a cosine swing from game time and writes it to the object's world x each frame. No
 * position is accumulated, so the swing does not drift with the frame rate.
 */
#include "game/ui/popups/util/moving_loop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace tapline {

float SwingValue(float range, float speed, float phase, float t) {
  // Maps the cosine from -1…1 to a weight of 0…1. With range 3, a weight of 1 gives +3, 0.5 gives
  // 0 and 0 gives -3.
  const float w = std::clamp((std::cos((t + phase) * speed) + 1) * 0.5f, 0.0f, 1.0f);
  return -range + 2 * range * w;
}

float DrawPhase(float speed) {
  const float r = engine::Random::Value();
  // SwingValue multiplies the phase by the speed again, so the offset is r radians whatever the
  // speed.
  return speed != 0 ? r / speed : 0;
}

void MovingLoop::OnEnable() {
  phase = DrawPhase(speed);
}

void MovingLoop::Update() {
  engine::Transform* transform = GetTransform();
  engine::Vector3 position = transform->Position();
  position.x = SwingValue(range, speed, phase, engine::Time::GameTime());
  transform->SetPosition(position);
}

void MovingLoop::Describe(engine::TypeBuilder<MovingLoop>& type) {
  type.Field("range", &MovingLoop::range)
      .Field("speed", &MovingLoop::speed)
      .Field("phase", &MovingLoop::phase);
}

}  // namespace tapline
