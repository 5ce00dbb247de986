#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/math/vector.h"

namespace tapline {

enum class ScreenAnchor : int32_t {
  TOP_LEFT = 0,
  TOP_CENTER = 1,
  TOP_RIGHT = 2,
  MIDDLE_LEFT = 3,
  MIDDLE_CENTER = 4,
  MIDDLE_RIGHT = 5,
  BOTTOM_LEFT = 6,
  BOTTOM_CENTER = 7,
  BOTTOM_RIGHT = 8,
};

// Keeps a stage object on an edge or corner of the screen as the stage camera ("MapCamera") sees it,
// whatever the window's shape. The stage fitting calls OnUpdatePosition once the cameras are sized.
class WorldObjectPositionController : public engine::Component {
 public:
  ScreenAnchor anchor = ScreenAnchor::MIDDLE_CENTER;
  // Subtracted from the anchor's world point on every axis it moves.
  engine::Vector3 offsetPosition;

  static void Describe(engine::TypeBuilder<WorldObjectPositionController>& type);

  void Awake() override;
  // Moves the object to its anchor; the axes the anchor does not fix keep the start position's values.
  void OnUpdatePosition();
  // Takes effect at the next OnUpdatePosition.
  void SetOffsetPosition(float x, float y, float z) { offsetPosition = engine::Vector3(x, y, z); }
  // The world position the object had when it was first seen.
  engine::Vector3 StartPosition();

 private:
  engine::Vector3 startPosition_;
  // Inactive stage objects are placed too, before they have ever woken: the first look takes the start.
  bool hasStartPosition_ = false;
};

}  // namespace tapline
