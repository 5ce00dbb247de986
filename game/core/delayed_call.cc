/*
 * Suspends a coroutine for the delay; its by-value parameters keep the callback alive until
 * engine::Guarded runs it.
 */
#include "game/core/delayed_call.h"

#include "engine/core/guard.h"
#include "engine/core/wait.h"

namespace tapline {

engine::Routine DelayedCall::WaitThenInvoke(float time, std::function<void()> func) {
  co_yield engine::Wait::Seconds(time);
  if (func) engine::Guarded("DelayedCall.WaitThenInvoke", func);
}

}  // namespace tapline
