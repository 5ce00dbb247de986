/*
 * Moves a target by a joystick while keeping it inside a rectangle. Each Update asks
 * GetMoveDirection for a direction, scales it by moveSpeed and bounds x and y by the two corners,
 * whose positions are read again every time, so moved corners count at once. The joystick may be
 * missing, which reads as rest; a missing target or corner skips the step.
 */
#include "game/modes/shooting/player_move_controller.h"

#include <cmath>

namespace tapline {
namespace {

// Zero would give -1, but GetMoveDirection passes only the larger axis, which is not zero there.
float Sign(float a) {
  return a > 0 ? 1.0f : -1.0f;
}

// The lower corner is tested first, so with the corners swapped the value lands on one of them.
float Bounded(float value, float low, float high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

}  // namespace

void PlayerMoveController::Describe(engine::TypeBuilder<PlayerMoveController>& type) {
  type.Field("inputControl", &PlayerMoveController::inputControl)
      .Field("target", &PlayerMoveController::target)
      .Field("moveSpeed", &PlayerMoveController::moveSpeed)
      .Field("canMove", &PlayerMoveController::canMove)
      .Field("boundaryTransform1", &PlayerMoveController::boundaryTransform1)
      .Field("boundaryTransform2", &PlayerMoveController::boundaryTransform2);
}

engine::Vector3 PlayerMoveController::GetMoveDirection() const {
  const engine::VirtualJoystick* joystick = inputControl.Get();
  const float h = joystick ? joystick->Horizontal() : 0;
  const float v = joystick ? joystick->Vertical() : 0;
  if (h == 0 && v == 0) return {0, 0, 0};
  // A deflection of (0.3, -0.6) fails this test and gives (0.5, -1).
  if (std::fabs(h) >= std::fabs(v)) return {Sign(h), v / std::fabs(h), 0};
  return {h / std::fabs(v), Sign(v), 0};
}

void PlayerMoveController::Update() {
  engine::Transform* moved = target.Get();
  const engine::Transform* low = boundaryTransform1.Get();
  const engine::Transform* high = boundaryTransform2.Get();
  if (!canMove || !moved || !low || !high) return;
  const engine::Vector3 d = GetMoveDirection();
  const engine::Vector3 p = moved->Position();
  const engine::Vector3 a = low->Position(), b = high->Position();
  moved->SetPosition(
      {Bounded(p.x + d.x * moveSpeed, a.x, b.x), Bounded(p.y + d.y * moveSpeed, a.y, b.y), p.z});
}

}  // namespace tapline
