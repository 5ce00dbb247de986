#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/services/virtual_joystick.h"

namespace tapline {

// Moves a target in the screen plane by an on-screen joystick, inside the rectangle of two corner objects.
// Only the direction of the deflection counts: the larger axis always steps a full moveSpeed, per frame
// (not per second), so a higher frame rate moves it faster.
class PlayerMoveController : public engine::Component {
 public:
  engine::Ref<engine::VirtualJoystick> inputControl;
  engine::Ref<engine::Transform> target;
  float moveSpeed = 5;
  bool canMove = true;
  // Lower-left and upper-right corners.
  engine::Ref<engine::Transform> boundaryTransform1;
  engine::Ref<engine::Transform> boundaryTransform2;

  static void Describe(engine::TypeBuilder<PlayerMoveController>& type);
  // The joystick's deflection divided by its larger axis; zero at rest.
  engine::Vector3 GetMoveDirection() const;
  void Update() override;
};

}  // namespace tapline
