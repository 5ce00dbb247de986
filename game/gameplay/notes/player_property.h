#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/math/vector.h"

namespace tapline {

// Per-character display values for the screens that show the character: a scale and a position offset.
class PlayerProperty : public engine::Component {
 public:
  float scale = 1;
  engine::Vector3 offsetPosition;

  static void Describe(engine::TypeBuilder<PlayerProperty>& type) {
    type.Field("scale", &PlayerProperty::scale).Field("offsetPosition", &PlayerProperty::offsetPosition);
  }
};

}  // namespace tapline
