#pragma once

#include <any>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/async_operation.h"

namespace engine {

class RoutineItem;
class RoutinePromise;

// Names a routine hosted by a RoutineScheduler. It stays set after the routine ends and then only reports
// not running; a default handle is null.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}

  uint64_t Id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  uint64_t id_ = 0;
};

// A resumable routine: a C++20 coroutine that suspends at every co_yield of a RoutineItem. Move-only; it
// owns its coroutine frame and the frames of the nested routines it is running. The body starts on the
// first MoveNext, never at the call.
//
// A yielded nested routine is flattened into this one: MoveNext steps the innermost frame and Current()
// reports the innermost item, so the waits and values of nested routines reach whoever steps the outer one.
// Frames sit on an explicit stack, so nesting depth costs heap, not native stack.
class Routine {
 public:
  using promise_type = RoutinePromise;

  Routine() = default;
  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine&& other) noexcept;
  ~Routine() { Dispose(); }

  // Runs to the next co_yield (entering and leaving nested routines as needed). Returns false once the
  // routine has ended. An exception that escapes the outermost frame ends the routine and is rethrown here.
  bool MoveNext();
  // The item of the last co_yield, from the innermost running frame. Meaningful after MoveNext returned true.
  const RoutineItem& Current() const;
  // Destroys every frame now, innermost first. The routine then reads as ended.
  void Dispose();

 private:
  friend class RoutinePromise;
  using Frame = std::coroutine_handle<RoutinePromise>;

  explicit Routine(Frame frame) : frame_(frame) {}
  Frame Innermost() const { return nested_.empty() ? frame_ : nested_.back(); }
  // Takes over a yielded routine's frames. Returns true when it has already run and its wait stands.
  bool Adopt(Routine child);

  Frame frame_;
  std::vector<Frame> nested_;  // frames of running nested routines, innermost last; owned
  bool started_ = false;
};

// A value a routine hands to whoever steps it. A hosted routine treats it as "next frame".
// Holds copyable values only.
class YieldValue {
 public:
  YieldValue() = default;
  template <class T>
    requires(!std::is_same_v<std::decay_t<T>, YieldValue>)
  explicit YieldValue(T&& value) : value_(std::forward<T>(value)) {}

  bool HasValue() const { return value_.has_value(); }
  template <class T>
  bool Is() const {
    return value_.type() == typeid(T);
  }
  // The value when it is a T, otherwise null.
  template <class T>
  const T* As() const {
    return std::any_cast<T>(&value_);
  }

 private:
  std::any value_;
};

// What a routine yields: the condition it waits for, a nested routine to run, or a value.
class RoutineItem {
 public:
  struct NextFrame {};
  struct ScaledSeconds {
    double seconds;
  };
  struct RealSeconds {
    double seconds;
  };
  struct FixedStep {};
  struct EndOfFrame {};
  struct Until {
    std::function<bool()> condition;
  };
  struct Async {
    AsyncOperationPtr operation;
  };
  struct Nested {
    Routine routine;
  };
  struct Running {
    RoutineHandle handle;
  };
  using Variant = std::variant<NextFrame, ScaledSeconds, RealSeconds, FixedStep, EndOfFrame, Until, Async,
                               Nested, Running, YieldValue>;

  RoutineItem() = default;
  RoutineItem(std::nullptr_t) {}
  RoutineItem(Routine nested) : kind_(Nested{std::move(nested)}) {}
  RoutineItem(RoutineHandle running) : kind_(Running{running}) {}
  template <class Kind>
    requires std::is_constructible_v<Variant, Kind&&>
  RoutineItem(Kind&& kind) : kind_(std::forward<Kind>(kind)) {}

  template <class Kind>
  bool Holds() const {
    return std::holds_alternative<Kind>(kind_);
  }
  template <class Kind>
  const Kind* Get() const {
    return std::get_if<Kind>(&kind_);
  }
  const Variant& Data() const { return kind_; }
  // The yielded value, or an empty box when this item is not a value.
  const YieldValue& Value() const;

 private:
  friend class Routine;
  Variant kind_;
};

class RoutinePromise {
 public:
  Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { escaped_ = std::current_exception(); }

  // Resuming after a nested routine that threw rethrows its exception at the co_yield that ran it.
  struct Resumption {
    RoutinePromise* promise;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const {
      if (promise->nestedError_) std::rethrow_exception(std::exchange(promise->nestedError_, nullptr));
    }
  };
  Resumption yield_value(RoutineItem item) {
    current_ = std::move(item);
    return {this};
  }
  // Routines wait only through co_yield, so the scheduler always knows what they wait for.
  template <class T>
  void await_transform(T&&) = delete;

 private:
  friend class Routine;
  RoutineItem current_;
  std::exception_ptr escaped_;      // left this frame's body
  std::exception_ptr nestedError_;  // left a nested routine; rethrown in this frame on resume
};

// Steps a routine until it ends, ignoring its waits: for callers that run a whole chain within one step.
// Returns the last value it yielded (empty when it yielded none). Exceptions propagate.
YieldValue RunToEnd(Routine routine);

}  // namespace engine
