#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/ui/event_handlers.h"

namespace tapline {

// A logo that opens its video-channel page when pressed.
class YoutubeLogo : public engine::Component, public engine::IPointerDownHandler {
 public:
  std::string youtubeurl;

  void OnPointerDown(engine::PointerEventData& data) override;

  static void Describe(engine::TypeBuilder<YoutubeLogo>& type);
};

}  // namespace tapline
