#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace tapline {

// Keeps the stage camera's view down on the stage's floor. Whenever the view is lower than the design's
// (a wide screen, a zoom in), the camera comes down so the view's lower edge stays where the design's edge
// is on the stage (which the game scales with the screen), and the characters standing there stay in
// frame; a view as tall as that or taller stays centred at its rest height.
class StageCameraFloor : public engine::Component {
 public:
  // The camera's height at rest, the half height of the design's view and what carries the stage.
  float restY = 0;
  float designHalfHeight = 0;
  engine::Ref<engine::Transform> stage;

  void LateUpdate() override;

  static void Describe(engine::TypeBuilder<StageCameraFloor>& type) {
    type.Field("restY", &StageCameraFloor::restY)
        .Field("designHalfHeight", &StageCameraFloor::designHalfHeight);
  }
};

}  // namespace tapline
