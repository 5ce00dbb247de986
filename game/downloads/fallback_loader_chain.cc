/*
 * Tries loaders in the order they were added, in two ways. LoadRoutine, LoadObjectRoutine and
 * LoadFrom step a loader's routine themselves and yield its result to their caller. Load and
 * LoadObject run Step on a host component instead, where a loader's failure callback starts the
 * Step for the next one. Running routines share ownership of the loader list.
 */
#include "game/downloads/fallback_loader_chain.h"

#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "game/core/debug_logger.h"
#include "game/downloads/load_results.h"

namespace tapline {

namespace {

// Steps a loader's routine to its end at once: the delivery, if any, and the number of failures before it.
struct Outcome {
  std::optional<LoadedObjectResult> loaded;
  size_t failures = 0;
};
// Values that are no result, waits included, are dropped and the next step follows at once, with
// no frame in between. Stepping stops at the first delivery.
Outcome RunAtOnce(engine::Routine load) {
  Outcome outcome;
  while (!outcome.loaded && load.MoveNext()) {
    const engine::YieldValue& value = load.Current().Value();
    if (const auto* result = value.As<LoadedObjectResult>())
      outcome.loaded = *result;
    else if (value.Is<LoadFailedResult>())
      ++outcome.failures;
  }
  return outcome;
}

engine::Routine Failure() {
  engine::Log::Info("LOAD OBJECT FAILED");
  co_yield engine::Yield::Value(LoadFailedResult{});
}

}  // namespace

FallbackLoaderChain& FallbackLoaderChain::Add(std::unique_ptr<IResourceLoader> loader) {
  loaders_->push_back(std::move(loader));
  return *this;
}

engine::Routine FallbackLoaderChain::LoadRoutine(LoadTarget target) const {
  const std::shared_ptr<const Loaders> loaders = loaders_;
  size_t failures = 0;
  for (const std::unique_ptr<IResourceLoader>& loader : *loaders) {
    if (failures >= loaders->size()) {
      co_yield Failure();
      co_return;
    }
    Outcome outcome = RunAtOnce(loader->Load(target));
    failures += outcome.failures;
    if (outcome.loaded) {
      co_yield engine::Yield::Value(std::move(*outcome.loaded));
      co_return;
    }
  }
}

// Single failures are passed over silently; one failure is yielded after the last loader, or at
// once for an empty chain.
engine::Routine FallbackLoaderChain::LoadObjectRoutine() const {
  const std::shared_ptr<const Loaders> loaders = loaders_;
  for (const std::unique_ptr<IResourceLoader>& loader : *loaders) {
    Outcome outcome = RunAtOnce(loader->LoadObject());
    if (outcome.loaded) {
      co_yield engine::Yield::Value(std::move(*outcome.loaded));
      co_return;
    }
  }
  co_yield Failure();
}

// Each failure nests a routine for the next index: with two loaders that both fail, index 0 yields
// LoadFrom 1, which yields LoadFrom 2, and that reports the failure. The chain object must live
// until then, as each nested call reads loaders_ again.
engine::Routine FallbackLoaderChain::LoadFrom(LoadTarget target, size_t index) const {
  const std::shared_ptr<const Loaders> loaders = loaders_;
  if (index >= loaders->size()) {
    co_yield engine::Yield::Value(LoadFailedResult{});
    co_return;
  }
  engine::Routine load = (*loaders)[index]->Load(target);
  while (load.MoveNext()) {
    const engine::YieldValue& value = load.Current().Value();
    if (const auto* result = value.As<LoadedObjectResult>()) {
      co_yield engine::Yield::Value(*result);
      break;
    }
    if (value.Is<LoadFailedResult>()) {
      co_yield LoadFrom(target, index + 1);
      break;
    }
  }
  // The loader's later results would start the rest of the chain a second time.
  while (load.MoveNext()) {
  }
}

void FallbackLoaderChain::Load(engine::Component& host, LoadTarget target, Success onSuccess,
                               Failed onFailed) const {
  DebugLogger::Log("START LOAD OBJECT: " + std::to_string(loaders_->size()));
  host.StartCoroutine(Step(loaders_, engine::Ref<engine::Component>(&host), std::move(target), 0,
                           std::move(onSuccess), std::move(onFailed), false));
}

void FallbackLoaderChain::LoadObject(engine::Component& host, Success onSuccess, Failed onFailed) const {
  DebugLogger::Log("START LOAD OBJECT: " + std::to_string(loaders_->size()));
  host.StartCoroutine(Step(loaders_, engine::Ref<engine::Component>(&host), LoadTarget::Template(), 0,
                           std::move(onSuccess), std::move(onFailed), true));
}

// Uses only its arguments, so the chain object may go while a load runs. A loader that never calls
// its failure callback ends the chain at its index.
engine::Routine FallbackLoaderChain::Step(std::shared_ptr<const Loaders> loaders,
                                          engine::Ref<engine::Component> host, LoadTarget target,
                                          size_t index, Success onSuccess, Failed onFailed, bool counting) {
  if (index >= loaders->size()) {
    if (onFailed) onFailed();
    co_yield engine::Yield::Value(LoadFailedResult{});
    co_return;
  }
  auto position = std::make_shared<size_t>(index);
  // Once the host is gone the chain stops here, without calling onFailed.
  Failed fallBack = [=] {
    engine::Component* owner = host.Get();
    if (!owner) return;
    // When counting, each failure call moves one further: a loader at 0 that fails twice starts 1,
    // then 2. Otherwise both calls start 1.
    const size_t next = counting ? ++*position : index + 1;
    owner->StartCoroutine(Step(loaders, host, target, next, onSuccess, onFailed, counting));
  };
  co_yield (*loaders)[index]->Load(target, onSuccess, std::move(fallBack));
}

}  // namespace tapline
