#pragma once

#include <string>

#include "game/downloads/resource_loader.h"

namespace tapline {

// The asset-pack source. No pack is read on this platform: with the asset-pack switch on and both names
// given the load ends with nothing, otherwise it fails. It never delivers an object.
class AssetDeliveryLoader : public IResourceLoader {
 public:
  AssetDeliveryLoader(std::string bundlePath, std::string assetName)
      : bundlePath_(std::move(bundlePath)), assetName_(std::move(assetName)) {}

  engine::Routine Load(LoadTarget target, Success onSuccess = {}, Failed onFailed = {}) override;
  // Whether the pack holds the asset; never, as no pack is read.
  static bool IsAvailable(const std::string& bundlePath, const std::string& assetName);

 private:
  std::string bundlePath_;
  std::string assetName_;
};

}  // namespace tapline
