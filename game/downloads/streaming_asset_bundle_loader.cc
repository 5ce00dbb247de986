/*
 * Opens a bundle from the app package and yields one result record for the asset looked up in it.
 * The constructor fixes the address, and Load uses it when its routine runs. A callback, where one
 * is due, runs before the record is yielded.
 */
#include "game/downloads/streaming_asset_bundle_loader.h"

#include "engine/bundle/asset_bundle.h"
#include "engine/core/wait.h"
#include "engine/resources/resources.h"
#include "game/core/debug_logger.h"
#include "game/downloads/load_results.h"

namespace tapline {

StreamingAssetBundleLoader::StreamingAssetBundleLoader(std::string bundlePath, std::string assetName)
    : address_(bundlePath.empty()
                   ? std::string()
                   : "jar:file://" + engine::Resources::Root().string() + "!/assets/" + bundlePath),
      assetName_(std::move(assetName)) {}

engine::Routine StreamingAssetBundleLoader::Load(LoadTarget target, Success onSuccess, Failed onFailed) {
  // Starts as an error so that an empty address, which skips the open, lands in the failure branch
  // below.
  engine::Result<engine::Ref<engine::AssetBundle>> opened = engine::Error{"no address"};
  if (!address_.empty()) {
    DebugLogger::Log("START LOAD OBJECT FROM STREAMING ASSET: " + address_);
    opened = engine::AssetBundle::OpenFromPackage(address_);
  }
  if (!opened || !opened.Value()) {
    if (onFailed) onFailed();
    co_yield engine::Yield::Value(LoadFailedResult{});
    co_return;
  }
  engine::Object* loaded = LoadTargetFromBundle(*opened.Value(), assetName_, target);
  if (!loaded) {
    co_yield engine::Yield::Value(LoadFailedResult{});
    co_return;
  }
  if (onSuccess) onSuccess(loaded);
  co_yield engine::Yield::Value(LoadedObjectResult{engine::Ref<engine::Object>(loaded)});
}

}  // namespace tapline
