/*
 * Cleans both axes as they are stored, so the inline getters can return them unchecked.
 */
#include "engine/services/virtual_joystick.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Axis(float value) {
  // std::clamp would hand NaN back unchanged, so it is caught first.
  return std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

}  // namespace

void VirtualJoystick::SetAxes(float horizontal, float vertical) {
  horizontal_ = Axis(horizontal);
  vertical_ = Axis(vertical);
}

}  // namespace engine
