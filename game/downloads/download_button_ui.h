#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace tapline {

// The offline download button of a song; its busy indicator shows while the song waits in the download
// queue.
class DownloadButtonUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> iconLoading;

  static void Describe(engine::TypeBuilder<DownloadButtonUI>& type);
};

}  // namespace tapline
