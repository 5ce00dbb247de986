#pragma once

#include <cstddef>
#include <functional>

#include "engine/core/world.h"

namespace engine {

// Runs what the phone services report on the main thread at the start of a later frame, never on the
// stack of the call that caused it: game code that loads an ad and then sets its handlers must see the
// result, as it would with an SDK that answers from its own thread.
class MainThreadDispatcher {
 public:
  using Action = std::function<void()>;

  // Main thread. Queues `action` for the start of a later frame (the next one at the earliest), once
  // `delaySeconds` of real time have passed, and makes sure the current World drains the queue.
  static void Post(const char* where, Action action, double delaySeconds = 0);
  // Any thread. Queues `action` for the next drain; a main-thread call (Attach or Post) must have set up
  // the draining World before.
  static void PostFromWorker(const char* where, Action action);
  // Main thread. Makes the current World drain the queue at the start of each frame.
  static void Attach();

  // Runs the due actions that were queued before the call, earliest due first, in queue order among
  // equals; each runs Guarded. What they queue waits for the next drain. Tests without a World call it.
  static void RunDue();
  static size_t PendingCount();
  // Drops every queued action.
  static void Clear();
};

// Drains the dispatcher in the input phase, so events are seen before the frame's Update. Queued actions
// die with the World: nothing of one World reaches the next.
class DispatcherPump : public WorldService {
 public:
  explicit DispatcherPump(World& world);
  ~DispatcherPump() override;
  DispatcherPump(const DispatcherPump&) = delete;
  DispatcherPump& operator=(const DispatcherPump&) = delete;

 private:
  World& world_;
  int hook_ = 0;
};

}  // namespace engine
