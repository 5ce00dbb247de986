#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace tapline {

// Frames the stage's characters in the stage camera's view, whatever the screen's shape, the zoom or the
// focus: each frame the camera moves from its rest point only as far as it must so that every shown
// character of the stage under `stage` stands whole in the view and its feet keep `clearBelow` (a share
// of the view's height) clear of the view's lower edge, where the HUD's bottom line lies. Characters
// wider than the view are centred; when the feet's margin and the heads cannot both fit, the feet win.
class StageCameraFloor : public engine::Component {
 public:
  // The camera's rest point, what carries the stage and the share of the view kept under the feet.
  float restX = 0;
  float restY = 0;
  float clearBelow = 0;
  engine::Ref<engine::Transform> stage;

  void LateUpdate() override;

  static void Describe(engine::TypeBuilder<StageCameraFloor>& type) {
    type.Field("restX", &StageCameraFloor::restX)
        .Field("restY", &StageCameraFloor::restY)
        .Field("clearBelow", &StageCameraFloor::clearBelow);
  }
};

}  // namespace tapline
