#pragma once

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/downloads/download_asset.h"

namespace tapline {

// A figure's icon in the loop-mixing mode. So far its download: a click on an icon whose figure is not on
// the device fetches it, and the downloaded figure is placed under the icon.
class LoopCharacterIcon : public DownloadAsset {
 public:
  // The copy of the downloaded figure placed under the icon; null until a download succeeded.
  engine::Ref<engine::GameObject> character;

  // Downloads the figure unless it is on the device.
  void OnClick();
  // Places a copy of the figure under the icon, in place of one placed before.
  void OnDownloaded(engine::GameObject* downloaded) override;

  static void Describe(engine::TypeBuilder<LoopCharacterIcon>& type);
};

}  // namespace tapline
