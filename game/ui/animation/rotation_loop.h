#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// An endless linear turn about the local depth axis, one full turn per `timePerLoop` of scaled time,
// started once at start. The tween targets the transform, so it ends with the object.
class RotationLoop : public engine::Component {
 public:
  float timePerLoop = 10;

  void Start() override;

  static void Describe(engine::TypeBuilder<RotationLoop>& type);
};

}  // namespace tapline
