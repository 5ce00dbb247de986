#pragma once

#include <functional>

#include "engine/core/routine.h"

namespace tapline {

class DelayedCall {
 public:
  // A routine that waits `time` seconds of scaled game time from when it is started, then calls `func`
  // (which may be empty). It never calls back inside the call that starts it, not even for a wait of 0 or
  // less; it never calls back once stopped or once its host object is deactivated or destroyed.
  static engine::Routine WaitThenInvoke(float time, std::function<void()> func);
};

}  // namespace tapline
