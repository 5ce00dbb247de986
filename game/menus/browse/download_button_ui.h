#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace tapline {

struct Song;

// The offline download button of a song; its busy indicator shows while the song waits in the download
// queue.
class DownloadButtonUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> iconLoading;

  // Shown for a song that can be downloaded for offline play: outside the build, not on the device, the
  // button switched on and a download queue at hand. The busy indicator shows while the song is queued.
  void ShowFor(const Song& song);

  static void Describe(engine::TypeBuilder<DownloadButtonUI>& type);
};

}  // namespace tapline
