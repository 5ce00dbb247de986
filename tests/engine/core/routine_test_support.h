#pragma once

#include "engine/core/async_operation.h"

namespace engine::routine_test {

// Counts live instances: put one in a coroutine body to see whether its frame was destroyed.
class Alive {
 public:
  explicit Alive(int& live) : live_(live) { ++live_; }
  Alive(const Alive&) = delete;
  Alive& operator=(const Alive&) = delete;
  ~Alive() { --live_; }

 private:
  int& live_;
};

class FakeOperation : public AsyncOperation {
 public:
  bool IsDone() const override { return done; }
  bool done = false;
};

}  // namespace engine::routine_test
