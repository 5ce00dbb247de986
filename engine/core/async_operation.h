#pragma once

#include <memory>

namespace engine {

// Work that finishes later (a scene load, a file read, a web request). Routines wait on it; the frame loop
// or a worker thread moves it on. Progress runs from 0 to 1.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool IsDone() const = 0;
  virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
