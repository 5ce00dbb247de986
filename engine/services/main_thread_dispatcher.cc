/*
 * Keeps one process-wide, mutex-guarded queue of actions and runs those whose time has come.
 * Main-thread posts get a due time from the unscaled clock, worker posts a due time of zero. The
 * pump, a service of the World, calls RunDue from an input-phase hook and empties the queue when
 * it is destroyed.
 */
#include "engine/services/main_thread_dispatcher.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/core/guard.h"
#include "engine/core/time.h"

namespace engine {
namespace {

struct Entry {
  // Numbered under the lock; breaks ties between equal due times.
  uint64_t sequence;
  double due;  // unscaled time
  const char* where;
  MainThreadDispatcher::Action action;
};

struct Queue {
  std::mutex mutex;
  std::vector<Entry> entries;
  uint64_t nextSequence = 0;
};

// Never destroyed: reader threads of child processes may still post while the program exits.
Queue& GetQueue() {
  static Queue* queue = new Queue;
  return *queue;
}

void Enqueue(const char* where, MainThreadDispatcher::Action action, double due) {
  Queue& queue = GetQueue();
  std::lock_guard lock(queue.mutex);
  queue.entries.push_back({queue.nextSequence++, due, where, std::move(action)});
}

}  // namespace

void MainThreadDispatcher::Post(const char* where, Action action, double delaySeconds) {
  Attach();
  // Negative delays count as zero. Posted at 10.0 with a delay of 0.5, an action is due at 10.5: a
  // drain at 10.2 leaves it, one at 10.5 runs it.
  Enqueue(where, std::move(action), Time::State().unscaledTime + std::max(0.0, delaySeconds));
}

void MainThreadDispatcher::PostFromWorker(const char* where, Action action) {
  // A due time of zero is always reached; the worker must not read the main thread's clock.
  Enqueue(where, std::move(action), 0);
}

void MainThreadDispatcher::Attach() {
  if (World::HasCurrent()) World::Current().Service<DispatcherPump>();
}

void MainThreadDispatcher::RunDue() {
  Queue& queue = GetQueue();
  std::vector<Entry> due;
  {
    std::lock_guard lock(queue.mutex);
    const double now = Time::State().unscaledTime;
    // Waiting entries go to the front and due ones to the tail, which is then moved out and erased
    // in one piece.
    auto split = std::stable_partition(queue.entries.begin(), queue.entries.end(),
                                       [now](const Entry& e) { return e.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(queue.entries.end()));
    queue.entries.erase(split, queue.entries.end());
  }
  // Worker entries, due at 0, run ahead of entries with a positive due time, even those queued
  // earlier.
  std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  // Runs after the lock is released: an action may post again, and locking the same std::mutex
  // twice on one thread is not allowed.
  for (Entry& entry : due) Guarded(entry.where, entry.action);
}

size_t MainThreadDispatcher::PendingCount() {
  Queue& queue = GetQueue();
  std::lock_guard lock(queue.mutex);
  return queue.entries.size();
}

void MainThreadDispatcher::Clear() {
  std::vector<Entry> dropped;
  Queue& queue = GetQueue();
  {
    std::lock_guard lock(queue.mutex);
    dropped.swap(queue.entries);
  }
  // The actions' captures are released outside the lock: their destructors may post.
}

DispatcherPump::DispatcherPump(World& world) : world_(world) {
  hook_ = world.AddPhaseHook(World::Phase::Input, [] { MainThreadDispatcher::RunDue(); });
}

// The queue is shared by the process, so this also drops worker posts that have not run yet.
DispatcherPump::~DispatcherPump() {
  world_.RemovePhaseHook(hook_);
  MainThreadDispatcher::Clear();
}

}  // namespace engine
