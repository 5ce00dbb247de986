#pragma once

#include <string>

#include "game/downloads/resource_loader.h"

namespace tapline {

// A bundle file shipped inside the app package, at "jar:file://" + the data path + "!/assets/" + its path.
class StreamingAssetBundleLoader : public IResourceLoader {
 public:
  StreamingAssetBundleLoader(std::string bundlePath, std::string assetName);
  const std::string& Address() const { return address_; }

  // One step: no address or a bundle that does not open fails with `onFailed`; otherwise the first asset
  // whose lower-cased name holds the lower-cased asset name is loaded as the target wants (none: a failure
  // without `onFailed`).
  engine::Routine Load(LoadTarget target, Success onSuccess = {}, Failed onFailed = {}) override;

 private:
  std::string address_;
  std::string assetName_;
};

}  // namespace tapline
