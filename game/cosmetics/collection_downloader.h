#pragma once

#include <functional>
#include <string>

#include "engine/core/routine.h"
#include "engine/core/wait.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/downloads/url_asset_bundle_loader.h"

namespace tapline {

// Refreshes a skin collection of type T from the bundle at an address.
class CollectionDownloader {
 public:
  // Nothing for an empty address, nor with `breakWhenHaveCached` while the device holds a fresh copy.
  // Otherwise downloads (a fresh cached copy is opened instead) and loads the bundle's asset named
  // `assetName` as a T, passing every value on; `onSuccess` gets the collection.
  template <class T>
  static engine::Routine DownloadCollection(std::string assetName, std::string url, bool breakWhenHaveCached,
                                            std::function<void(T*)> onSuccess,
                                            std::function<void()> onFailed = {}) {
    if (url.empty()) co_return;
    UrlAssetBundleLoader loader(url, assetName, false, true, GameConfig::NUM_HOUR_EXPIRE_SONGDATA);
    if (breakWhenHaveCached && loader.IsCached()) co_return;
    DebugLogger::Log("START DOWNLOAD COLLECTION FROM SERVER: " + url);
    co_yield loader.Load(Target<T>(), Typed(std::move(onSuccess)), std::move(onFailed));
  }

  // The same from the copy on the device only, expired or not; never downloads.
  template <class T>
  static engine::Routine LoadCachedCollection(std::string assetName, std::string url,
                                              std::function<void(T*)> onSuccess,
                                              std::function<void()> onFailed = {}) {
    if (url.empty()) co_return;
    UrlAssetBundleLoader loader(url, assetName, true, false, GameConfig::NUM_HOUR_EXPIRE_SONGDATA);
    co_yield loader.Load(Target<T>(), Typed(std::move(onSuccess)), std::move(onFailed));
  }

 private:
  template <class T>
  static LoadTarget Target() {
    return LoadTarget::Asset<T>(engine::ShortTypeName(typeid(T)));
  }
  template <class T>
  static IResourceLoader::Success Typed(std::function<void(T*)> onSuccess) {
    if (!onSuccess) return {};
    return
        [onSuccess = std::move(onSuccess)](engine::Object* loaded) { onSuccess(dynamic_cast<T*>(loaded)); };
  }
};

}  // namespace tapline
