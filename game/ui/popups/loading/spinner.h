#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/ui/rect_transform.h"

namespace tapline {

// Keeps `Progress` turning about its own z axis on game time; a positive speed turns counter-clockwise.
class Spinner : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> Progress;
  float RotationSpeed = 100;  // degrees per second

  void Update() override;

  static void Describe(engine::TypeBuilder<Spinner>& type);
};

}  // namespace tapline
