#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/guard.h"
#include "engine/services/main_thread_dispatcher.h"

namespace engine {

// An event of a phone service. Raise never calls a handler on the caller's stack: the delivery is queued
// on the MainThreadDispatcher and reaches the handlers present when it runs, each Guarded. A delivery
// whose event has been destroyed by then is dropped, so handlers never outlive their owner.
template <class... A>
class ServiceEvent {
  static_assert((!std::is_reference_v<A> && ...), "arguments are copied into the delivery: use value types");

 public:
  using Handler = std::function<void(A...)>;

  explicit ServiceEvent(const char* where) : where_(where) {}
  ServiceEvent(const ServiceEvent&) = delete;
  ServiceEvent& operator=(const ServiceEvent&) = delete;

  // Returns an id for Remove.
  int Add(Handler handler) {
    const int id = slots_->nextId++;
    slots_->handlers.emplace_back(id, std::move(handler));
    return id;
  }
  void Remove(int id) {
    std::erase_if(slots_->handlers, [id](const auto& entry) { return entry.first == id; });
  }
  void Clear() { slots_->handlers.clear(); }
  bool HasHandlers() const { return !slots_->handlers.empty(); }

  void Raise(A... args) const { RaiseAfter(0, std::move(args)...); }
  // Delivers once `seconds` of real time have passed.
  void RaiseAfter(double seconds, A... args) const {
    MainThreadDispatcher::Post(
        where_,
        [weak = std::weak_ptr<Slots>(slots_), where = where_, values = std::make_tuple(std::move(args)...)] {
          const std::shared_ptr<Slots> slots = weak.lock();
          if (!slots) return;
          // A handler may add or remove handlers: deliver to the ones present at the start.
          const auto handlers = slots->handlers;
          for (const auto& entry : handlers) {
            Guarded(where, [&] { std::apply(entry.second, values); });
          }
        },
        seconds);
  }

 private:
  struct Slots {
    std::vector<std::pair<int, Handler>> handlers;
    int nextId = 1;
  };

  const char* where_;
  std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

}  // namespace engine
