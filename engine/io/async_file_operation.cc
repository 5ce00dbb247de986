#include "engine/io/async_file_operation.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>

namespace engine {

namespace {

// The workers running, counted from before each starts until its result is in.
struct Running {
  std::mutex mutex;
  std::condition_variable ended;
  int count = 0;
};

Running& Workers() {
  static Running running;
  return running;
}

}  // namespace

AsyncFileOperation::AsyncFileOperation(Work work) {
  {
    std::lock_guard lock(Workers().mutex);
    ++Workers().count;
  }
  worker_ = std::thread([this, work = std::move(work)] {
    try {
      result_ = work();
    } catch (const std::exception& e) {  // bad_alloc of a huge file, say: a failure, not a crash
      result_ = Error{std::string("file operation failed: ") + e.what()};
    }
    done_.store(true, std::memory_order_release);
    std::lock_guard lock(Workers().mutex);
    if (--Workers().count == 0) Workers().ended.notify_all();
  });
}

void AsyncFileOperation::WaitForAll() {
  std::unique_lock lock(Workers().mutex);
  Workers().ended.wait(lock, [] { return Workers().count == 0; });
}

AsyncFileOperation::~AsyncFileOperation() {
  if (worker_.joinable()) worker_.join();
}

const Result<std::vector<uint8_t>>& AsyncFileOperation::GetResult() {
  if (worker_.joinable()) worker_.join();
  return result_;
}

}  // namespace engine
