#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/guard.h"
#include "engine/core/persistent_call.h"

namespace engine {

enum class ListenerState { Off, On };

// A listener stored with the event (from data or a composition). With `useEventArgument` the call gets
// the event's value instead of its own argument; that needs an event of one value of an argument kind.
struct PersistentListener {
  PersistentCall call;
  ListenerState state = ListenerState::On;
  bool useEventArgument = false;

  bool operator==(const PersistentListener&) const = default;
};

// The event's value as a call argument, for events of one int, float, bool, string or object value.
template <class A>
concept EventArgument = std::is_constructible_v<Argument, const std::remove_cvref_t<A>&> &&
                        !std::is_same_v<std::remove_cvref_t<A>, Argument>;

// An event with persistent listeners (calls by name, each on or off) and run-time listeners (functions).
// Invoke runs the persistent ones in order, then the run-time ones in the order they were added, each
// through Guarded. It works on a snapshot taken when it starts: listeners added during an Invoke first
// run on the next one, and listeners removed during it still run this time.
//
// A copy carries the persistent listeners only: run-time listeners belong to the instance whose code
// added them (and usually capture it), so Instantiate does not copy them.
template <class... Args>
class EventList {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = int;

  EventList() = default;
  EventList(const EventList& other) : persistent_(other.persistent_) {}
  EventList& operator=(const EventList& other) {
    persistent_ = other.persistent_;
    runtime_.clear();
    return *this;
  }

  // Returns an id for RemoveListener; ids are never reused.
  ListenerId AddListener(Listener listener) {
    runtime_.push_back({nextId_, std::make_shared<const Listener>(std::move(listener))});
    return nextId_++;
  }
  bool RemoveListener(ListenerId id) {
    return std::erase_if(runtime_, [id](const Entry& entry) { return entry.id == id; }) > 0;
  }
  // Removes the run-time listeners; the persistent ones stay.
  void RemoveAllListeners() { runtime_.clear(); }
  int ListenerCount() const { return static_cast<int>(runtime_.size()); }

  void AddPersistentListener(PersistentCall call, bool useEventArgument = false) {
    persistent_.push_back({std::move(call), ListenerState::On, useEventArgument});
  }
  int PersistentListenerCount() const { return static_cast<int>(persistent_.size()); }
  // Out-of-range indices are ignored.
  void SetPersistentListenerState(int index, ListenerState state) {
    if (index >= 0 && index < PersistentListenerCount()) persistent_[index].state = state;
  }
  const std::vector<PersistentListener>& PersistentListeners() const { return persistent_; }
  // For the field registry: reading data and remapping copies.
  std::vector<PersistentListener>& PersistentListeners() { return persistent_; }

  void Invoke(Args... args) {
    const std::vector<PersistentListener> persistent = persistent_;
    for (const PersistentListener& listener : persistent) {
      if (listener.state == ListenerState::Off) continue;
      Guarded("event listener", [&] { RunPersistent(listener, args...); });
    }
    const std::vector<Entry> runtime = runtime_;
    for (const Entry& entry : runtime) Guarded("event listener", [&] { (*entry.listener)(args...); });
  }

 private:
  struct Entry {
    ListenerId id;
    // Shared so a listener that removes itself is not destroyed while it runs.
    std::shared_ptr<const Listener> listener;
  };

  static void RunPersistent(const PersistentListener& listener, const Args&... args) {
    if constexpr (sizeof...(Args) == 1 && (EventArgument<Args> && ...)) {
      if (listener.useEventArgument) {
        listener.call.InvokeWith(Argument(args...));
        return;
      }
    } else if (listener.useEventArgument) {
      Log::Warning("event listener '" + listener.call.operation +
                   "' asks for the event's value, but the event has none to pass; using its own argument");
    }
    listener.call.Invoke();
  }

  std::vector<PersistentListener> persistent_;
  std::vector<Entry> runtime_;
  ListenerId nextId_ = 1;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::ListenerState> {
  static constexpr engine::EnumName<engine::ListenerState> kNames[] = {{engine::ListenerState::Off, "Off"},
                                                                       {engine::ListenerState::On, "On"}};
};
