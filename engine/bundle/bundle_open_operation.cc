/*
 * Prepares a bundle on a worker thread and finishes it on the main thread. The worker stores its
 * result, sets workerDone_ and posts a task; that task or any earlier poll calls HandOver, which
 * adopts the result, sets done_ and runs the waiting callbacks.
 */
#include "engine/bundle/bundle_open_operation.h"

#include <algorithm>
#include <exception>

#include "engine/core/guard.h"
#include "engine/services/main_thread_dispatcher.h"

namespace engine {

void BundleOpenOperation::Start(std::filesystem::path file, BundleOpenOptions options) {
  // The worker may use `this` because the destructor joins it. The posted task can outlive the
  // operation, so it holds only a weak pointer.
  worker_ =
      std::thread([this, weak = weak_from_this(), file = std::move(file), options = std::move(options)] {
        try {
          prepared_ = AssetBundle::PrepareFile(
              file, options, [this](float value) { progress_.store(value, std::memory_order_relaxed); });
        } catch (const std::exception& e) {  // bad_alloc of a huge entry, say: a failure, not a crash
          prepared_ = Result<AssetBundle::Prepared>(Error{std::string("bundle: ") + e.what()});
        }
        // The release store pairs with the acquire load in HandOver, which makes prepared_ visible
        // there.
        workerDone_.store(true, std::memory_order_release);
        MainThreadDispatcher::PostFromWorker("asset bundle open", [weak] {
          if (auto operation = weak.lock()) operation->HandOver();
        });
      });
}

BundleOpenOperation::~BundleOpenOperation() {
  if (worker_.joinable()) worker_.join();
}

void BundleOpenOperation::HandOver() const {
  // Later calls stop at done_; prepared_ is empty by then and must not be read again.
  if (done_ || !workerDone_.load(std::memory_order_acquire)) return;
  Result<AssetBundle::Prepared> prepared = std::move(*prepared_);
  prepared_.reset();
  if (prepared) {
    Result<Ref<AssetBundle>> adopted = AssetBundle::Adopt(std::move(prepared).Value());
    if (adopted)
      bundle_ = adopted.Value();
    else
      error_ = adopted.ErrorMessage();
  } else {
    error_ = prepared.ErrorMessage();
  }
  // Set before the callbacks run, so one that polls the operation returns at once instead of
  // entering the hand-over again.
  done_ = true;
  std::vector<Callback> callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (const Callback& callback : callbacks) Guarded("bundle open callback", [&] { callback(*this); });
}

bool BundleOpenOperation::IsDone() const {
  HandOver();
  return done_;
}

float BundleOpenOperation::Progress() const {
  HandOver();
  // Held at 0.9 until adoption, so 1 is reported only once the operation is done.
  return done_ ? 1.0f : std::min(progress_.load(std::memory_order_relaxed), 0.9f);
}

Ref<AssetBundle> BundleOpenOperation::Bundle() const {
  HandOver();
  return bundle_;
}

bool BundleOpenOperation::Failed() const {
  HandOver();
  return done_ && !bundle_;
}

const std::string& BundleOpenOperation::ErrorMessage() const {
  HandOver();
  return error_;
}

void BundleOpenOperation::OnCompleted(Callback callback) {
  HandOver();
  if (done_)
    Guarded("bundle open callback", [&] { callback(*this); });
  else
    callbacks_.push_back(std::move(callback));
}

}  // namespace engine
