#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/async_operation.h"
#include "engine/core/routine.h"

namespace engine {

// What a routine can wait for: `co_yield Wait::Seconds(0.5f);`. A bare `co_yield nullptr;` waits a frame,
// `co_yield Other();` runs a nested routine to its end, `co_yield handle;` waits until a hosted routine ends.
struct Wait {
  static RoutineItem NextFrame() { return RoutineItem::NextFrame{}; }
  // Scaled game time: frozen while the time scale is 0.
  static RoutineItem Seconds(float seconds) { return RoutineItem::ScaledSeconds{seconds}; }
  // Real seconds, whatever the time scale.
  static RoutineItem Realtime(float seconds) { return RoutineItem::RealSeconds{seconds}; }
  static RoutineItem FixedStep() { return RoutineItem::FixedStep{}; }
  // After rendering, in the same frame.
  static RoutineItem EndOfFrame() { return RoutineItem::EndOfFrame{}; }
  // Checked once per frame.
  static RoutineItem Until(std::function<bool()> condition) {
    return RoutineItem::Until{std::move(condition)};
  }
  static RoutineItem While(std::function<bool()> condition) {
    return Until([condition = std::move(condition)] { return !condition(); });
  }
  static RoutineItem For(AsyncOperationPtr operation) { return RoutineItem::Async{std::move(operation)}; }
  // The same wait or value again, for a routine that passes on what a routine it steps by hand yields. The
  // innermost item is never a nested routine; should one come, it reads as a frame.
  static RoutineItem Same(const RoutineItem& item) {
    return std::visit(
        [](const auto& kind) -> RoutineItem {
          using Kind = std::decay_t<decltype(kind)>;
          if constexpr (std::is_same_v<Kind, RoutineItem::Nested>)
            return nullptr;
          else
            return Kind(kind);
        },
        item.Data());
  }
};

// A typed value for a caller that steps the routine by hand: `co_yield Yield::Value(response);`.
struct Yield {
  template <class T>
  static YieldValue Value(T&& value) {
    return YieldValue(std::forward<T>(value));
  }
};

}  // namespace engine
