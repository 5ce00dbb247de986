#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/result.h"

namespace engine {

// A whole-file read or write running on a worker thread of its own. The main thread polls IsDone(), then
// takes the result: the bytes read (empty for a write) or the failure. Destroying the operation waits for
// the worker, so the work never outlives the object it reports into.
class AsyncFileOperation : public AsyncOperation {
 public:
  using Work = std::function<Result<std::vector<uint8_t>>()>;

  explicit AsyncFileOperation(Work work);
  ~AsyncFileOperation() override;
  AsyncFileOperation(const AsyncFileOperation&) = delete;
  AsyncFileOperation& operator=(const AsyncFileOperation&) = delete;

  bool IsDone() const override { return done_.load(std::memory_order_acquire); }

  // Waits for the worker when it is still running; poll IsDone() first to never block the frame.
  const Result<std::vector<uint8_t>>& GetResult();

  // Waits until no operation's worker is running: a process that ends without its tear-down (which
  // would wait for each) lets the writes under way finish first.
  static void WaitForAll();

 private:
  Result<std::vector<uint8_t>> result_{Error{"file operation still running"}};
  std::atomic<bool> done_{false};
  std::thread worker_;  // last, so that the state it writes exists before it starts
};

}  // namespace engine
