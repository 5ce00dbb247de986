#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/guard.h"

namespace engine {

// Handlers of one engine event. Ids are unique across every list, so one id names one handler anywhere.
// Invoke runs over a copy, so handlers may add or remove handlers while it runs; each runs guarded.
template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;

  int Add(Callback callback) {
    int id = NextId();
    entries_.push_back({id, std::move(callback)});
    return id;
  }
  bool Remove(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->id == id) {
        entries_.erase(it);
        return true;
      }
    return false;
  }
  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }
  size_t Size() const { return entries_.size(); }

  void Invoke(const char* where, Args... args) const {
    auto snapshot = entries_;
    for (auto& entry : snapshot) Guarded(where, [&] { entry.callback(args...); });
  }

 private:
  struct Entry {
    int id;
    Callback callback;
  };
  static int NextId() {
    static int next = 0;
    return ++next;
  }
  std::vector<Entry> entries_;
};

}  // namespace engine
