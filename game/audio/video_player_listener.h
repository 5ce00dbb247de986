#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/video/video_player.h"

namespace tapline {

// Raises its event lists when a video starts and when it reaches its end.
class VideoPlayerListener : public engine::Component {
 public:
  // The video watched; empty: the one on this object, if any.
  engine::Ref<engine::VideoPlayer> videoPlayer;
  engine::EventList<> OnVideoStart;
  engine::EventList<> OnVideoStop;

  static void Describe(engine::TypeBuilder<VideoPlayerListener>& type);
  void Start() override;
};

}  // namespace tapline
