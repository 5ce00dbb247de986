#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/ui/ui_text.h"
#include "engine/video/video_site_stream.h"

namespace tapline {

// Writes a stream's video title into a text on request.
class LoadVideoTitleToText : public engine::Component {
 public:
  engine::Ref<engine::UiText> textMesh;
  engine::Ref<engine::VideoSiteStream> player;

  static void Describe(engine::TypeBuilder<LoadVideoTitleToText>& type);
  // Nothing without both a text and a stream.
  void SetVideoTitle();
};

}  // namespace tapline
