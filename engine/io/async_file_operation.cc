#include "engine/io/async_file_operation.h"

#include <exception>
#include <string>

namespace engine {

AsyncFileOperation::AsyncFileOperation(Work work)
    : worker_([this, work = std::move(work)] {
        try {
          result_ = work();
        } catch (const std::exception& e) {  // bad_alloc of a huge file, say: a failure, not a crash
          result_ = Error{std::string("file operation failed: ") + e.what()};
        }
        done_.store(true, std::memory_order_release);
      }) {}

AsyncFileOperation::~AsyncFileOperation() {
  if (worker_.joinable()) worker_.join();
}

const Result<std::vector<uint8_t>>& AsyncFileOperation::GetResult() {
  if (worker_.joinable()) worker_.join();
  return result_;
}

}  // namespace engine
