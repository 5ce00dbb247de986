#pragma once

#include "engine/core/component_type.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

// The controller of a screen that has no behaviour of its own yet: the base's scene switching and
// sub-screen memory, and, once the screen has started, the loading overlay lowered (the overlay stays up
// across a scene change until the arriving screen is ready).
class ScreenController : public SceneController {
 public:
  static void Describe(engine::TypeBuilder<ScreenController>& type) { type.Inherit<SceneController>(); }

  void Start() override;
};

}  // namespace tapline
