#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/downloads/resource_loader.h"

namespace tapline {

// Loaders tried in the order added until one delivers. The routines and callbacks share the chain's list,
// so they may outlive the chain object.
//
// The typed forms (a LoadTarget) and the untyped ones (the template itself) differ where a chain runs out:
// the typed routine ends without a value, the untyped one yields LoadFailedResult.
class FallbackLoaderChain {
 public:
  using Success = IResourceLoader::Success;
  using Failed = IResourceLoader::Failed;

  FallbackLoaderChain& Add(std::unique_ptr<IResourceLoader> loader);
  size_t Count() const { return loaders_->size(); }

  // Runs each loader's load to its end inside one step (its waits are not honoured), dropping every value
  // but the first LoadedObjectResult, which is yielded and ends the chain at the next step. A loader that
  // fails hands the turn on. Failures are counted before each loader starts: only more failures than
  // loaders logs "LOAD OBJECT FAILED" and yields LoadFailedResult; a chain whose loaders each failed once
  // ends without a value.
  engine::Routine LoadRoutine(LoadTarget target) const;
  // The untyped routine: as LoadRoutine, but once every loader has failed (at once for an empty chain) it
  // logs "LOAD OBJECT FAILED" and yields LoadFailedResult.
  engine::Routine LoadObjectRoutine() const;
  // The loader at `index` runs inside one step, its results handed on: a delivery is yielded; a failure
  // yields the chain from `index` + 1 as a nested routine. Either way the first loader is then stepped to
  // its end with its later results ignored. An index past the end yields LoadFailedResult.
  engine::Routine LoadFrom(LoadTarget target, size_t index) const;

  // The callback forms, on `host` (which must live until the outcome): "START LOAD OBJECT: <count>" is
  // debug-logged and each loader runs as a routine of its own with the caller's `onSuccess`; the chain
  // moves on only through a loader's failure callback, and past the last loader calls `onFailed` (at once
  // for an empty chain) and yields LoadFailedResult. The typed form moves to the next loader on every
  // failure call; the untyped one counts the calls, so a loader failing twice skips one.
  void Load(engine::Component& host, LoadTarget target, Success onSuccess, Failed onFailed) const;
  void LoadObject(engine::Component& host, Success onSuccess, Failed onFailed) const;

 private:
  using Loaders = std::vector<std::unique_ptr<IResourceLoader>>;
  // `next` gives the index the failure callback of loader `index` moves to.
  static engine::Routine Step(std::shared_ptr<const Loaders> loaders, engine::Ref<engine::Component> host,
                              LoadTarget target, size_t index, Success onSuccess, Failed onFailed,
                              bool counting);

  std::shared_ptr<Loaders> loaders_ = std::make_shared<Loaders>();
};

}  // namespace tapline
