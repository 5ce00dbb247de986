/*
 * Reports a failed load twice, through onFailed and as a yielded LoadFailedResult, so callers with
 * callbacks and callers stepping the routine both learn of it.
 */
#include "game/downloads/asset_delivery_loader.h"

#include "engine/core/wait.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/downloads/load_results.h"

namespace tapline {

engine::Routine AssetDeliveryLoader::Load(LoadTarget /*target*/, Success /*onSuccess*/, Failed onFailed) {
  DebugLogger::Log("START LOAD BUNDLE FROM GG DELIVERY: " + assetName_ + ", " + bundlePath_);
  // Neither report is made here, so FallbackLoaderChain::Load starts no further loader.
  if (!bundlePath_.empty() && !assetName_.empty() && GameConfig::ENABLE_GOOGLE_ASSET_BUNDLE != 0) co_return;
  if (onFailed) onFailed();
  co_yield engine::Yield::Value(LoadFailedResult{});
}

bool AssetDeliveryLoader::IsAvailable(const std::string& /*bundlePath*/, const std::string& /*assetName*/) {
  return false;
}

}  // namespace tapline
