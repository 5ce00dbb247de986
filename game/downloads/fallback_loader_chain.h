#pragma once

#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "game/downloads/resource_loader.h"

namespace tapline {

// Loaders tried in the order added until one delivers.
class FallbackLoaderChain {
 public:
  FallbackLoaderChain& Add(std::unique_ptr<IResourceLoader> loader);
  size_t Count() const { return loaders_.size(); }

  // Runs each loader's load to its end inside one step (its waits are not honoured), dropping every value
  // but the first LoadedObjectResult, which is yielded and ends the chain at the next step. A loader that
  // fails hands the turn on; when every loader fails the chain ends without a value. The chain must outlive
  // the routine.
  engine::Routine LoadRoutine(LoadTarget target) const;

 private:
  std::vector<std::unique_ptr<IResourceLoader>> loaders_;
};

}  // namespace tapline
