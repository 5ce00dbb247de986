#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/core/async_operation.h"
#include "engine/core/result.h"

namespace engine {

// A bundle opening in the background (AssetBundle::OpenAsync). A worker thread reads the file, checks
// its digest and opens the archive and manifest, reporting progress up to 0.9; the bundle object is made
// on the main thread when the operation is next polled (IsDone, Progress, Bundle, OnCompleted) or at the
// start of the next frame, and the operation is then done with progress 1. Destroying the operation waits
// for the worker.
class BundleOpenOperation : public AsyncOperation, public std::enable_shared_from_this<BundleOpenOperation> {
 public:
  using Callback = std::function<void(const BundleOpenOperation&)>;

  ~BundleOpenOperation() override;
  BundleOpenOperation(const BundleOpenOperation&) = delete;
  BundleOpenOperation& operator=(const BundleOpenOperation&) = delete;

  bool IsDone() const override;
  float Progress() const override;
  // Null until done, and when the open failed.
  Ref<AssetBundle> Bundle() const;
  bool Failed() const;
  // Why the open failed; empty otherwise.
  const std::string& ErrorMessage() const;
  // Runs once when done, on the main thread, through Guarded; at once when already done.
  void OnCompleted(Callback callback);

 private:
  friend class AssetBundle;
  BundleOpenOperation() = default;
  void Start(std::filesystem::path file, BundleOpenOptions options);
  void HandOver() const;

  std::atomic<float> progress_{0};
  std::atomic<bool> workerDone_{false};
  // Written by the worker before workerDone_, taken by the main thread after it.
  mutable std::optional<Result<AssetBundle::Prepared>> prepared_;

  // Main thread only.
  mutable bool done_ = false;
  mutable Ref<AssetBundle> bundle_;
  mutable std::string error_;
  mutable std::vector<Callback> callbacks_;

  std::thread worker_;
};

}  // namespace engine
