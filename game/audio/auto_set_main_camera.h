#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/video/video_player.h"

namespace tapline {

// Points a video at the scene's main camera when the component is made.
class AutoSetMainCamera : public engine::Component {
 public:
  engine::Ref<engine::VideoPlayer> videoPlayer;

  static void Describe(engine::TypeBuilder<AutoSetMainCamera>& type);
  void Awake() override;
};

}  // namespace tapline
