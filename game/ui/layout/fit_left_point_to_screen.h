#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace tapline {

// Scales a world object once, at start, so that its left extreme `leftPoint` plus `padding` lands on the
// screen edge seen by the main camera (the portrait half-width; the landscape game modes use the inverse
// aspect).
class FitLeftPointToScreen : public engine::Component {
 public:
  engine::Ref<engine::Transform> leftPoint;
  float padding = 0;

  void Start() override;

  static void Describe(engine::TypeBuilder<FitLeftPointToScreen>& type);
};

}  // namespace tapline
