#pragma once

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

// The on-screen joystick's axes, each in -1..1. On the desktop nothing moves it but SetAxes (tests, or a
// later input mapping).
class VirtualJoystick : public Component {
 public:
  float Horizontal() const { return horizontal_; }
  float Vertical() const { return vertical_; }
  Vector2 Direction() const { return {horizontal_, vertical_}; }
  // Clamps each axis to -1..1; NaN reads as 0.
  void SetAxes(float horizontal, float vertical);

 private:
  float horizontal_ = 0;
  float vertical_ = 0;
};

}  // namespace engine
