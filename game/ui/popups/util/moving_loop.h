#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// The swing of MovingLoop and MovingLopUI at game time `t`: from +range down to −range and back, around
// 0 of the moved coordinate (absolute, not around where the object was placed).
float SwingValue(float range, float speed, float phase, float t);
// The time offset drawn at each enable: a random 0…1 over the speed. A speed of 0 (not allowed) gives 0,
// so the object stands at +range instead of at a non-number.
float DrawPhase(float speed);

// Swings its object's world x back and forth; world y and z stay. A new phase is drawn at each enable.
class MovingLoop : public engine::Component {
 public:
  float range = 3;
  float speed = 2;  // radians per second of game time; must not be 0
  float phase = 0;

  void OnEnable() override;
  void Update() override;

  static void Describe(engine::TypeBuilder<MovingLoop>& type);
};

}  // namespace tapline
