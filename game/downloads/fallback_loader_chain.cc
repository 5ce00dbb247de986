#include "game/downloads/fallback_loader_chain.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "game/downloads/load_results.h"

namespace tapline {

FallbackLoaderChain& FallbackLoaderChain::Add(std::unique_ptr<IResourceLoader> loader) {
  loaders_.push_back(std::move(loader));
  return *this;
}

engine::Routine FallbackLoaderChain::LoadRoutine(LoadTarget target) const {
  size_t failures = 0;
  for (const std::unique_ptr<IResourceLoader>& loader : loaders_) {
    // Only more failures than loaders before one starts counts as the whole chain failing.
    if (failures >= loaders_.size()) {
      engine::Log::Info("LOAD OBJECT FAILED");
      co_yield engine::Yield::Value(LoadFailedResult{});
      co_return;
    }
    std::optional<LoadedObjectResult> loaded;
    engine::Routine load = loader->Load(target);
    while (!loaded && load.MoveNext()) {
      const engine::YieldValue& value = load.Current().Value();
      if (const auto* result = value.As<LoadedObjectResult>())
        loaded = *result;
      else if (value.Is<LoadFailedResult>())
        ++failures;
    }
    if (loaded) {
      co_yield engine::Yield::Value(std::move(*loaded));
      co_return;
    }
  }
}

}  // namespace tapline
