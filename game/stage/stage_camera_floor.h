#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace tapline {

// Keeps the stage camera's view down on the stage's floor and its characters in frame, whatever the
// screen's shape, the zoom or the focus. A view lower than the design's (a wide screen, a zoom in) comes
// down so its lower edge stays where the design's is on the stage (which the game scales with the screen).
// From there the camera moves only as far as it must so that every shown character of the stage under
// `stage` stands whole in the view with its feet `clearBelow` (a share of the view's height) above the
// view's lower edge, where the HUD's bottom line lies. Characters wider than the view are centred; when the
// feet's margin and the heads cannot both fit, the feet win.
class StageCameraFloor : public engine::Component {
 public:
  // The camera's rest point, the half height of the design's view, the share of the view kept under the
  // feet and what carries the stage.
  float restX = 0;
  float restY = 0;
  float designHalfHeight = 0;
  float clearBelow = 0;
  engine::Ref<engine::Transform> stage;

  void LateUpdate() override;

  static void Describe(engine::TypeBuilder<StageCameraFloor>& type) {
    type.Field("restX", &StageCameraFloor::restX)
        .Field("restY", &StageCameraFloor::restY)
        .Field("designHalfHeight", &StageCameraFloor::designHalfHeight)
        .Field("clearBelow", &StageCameraFloor::clearBelow);
  }
};

}  // namespace tapline
