#pragma once

#include <coroutine>
#include <exception>
#include <iterator>
#include <optional>
#include <utility>

namespace tapline {

// A sequence produced step by step as it is walked: a coroutine body that `co_yield`s its items. Nothing
// runs until the first item is asked for, so what the body reads (preferences, the level controller) is
// read at each step, not when the sequence is made. Move-only; walk it once.
template <class T>
class LazySequence {
 public:
  struct promise_type {
    std::optional<T> current;
    std::exception_ptr error;

    LazySequence get_return_object() {
      return LazySequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(T value) {
      current = std::move(value);
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    template <class U>
    void await_transform(U&&) = delete;
  };

  class iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;

    iterator() = default;
    explicit iterator(LazySequence* owner) : owner_(owner) { Advance(); }

    const T& operator*() const { return *owner_->frame_.promise().current; }
    const T* operator->() const { return &**this; }
    iterator& operator++() {
      Advance();
      return *this;
    }
    void operator++(int) { Advance(); }
    bool operator==(std::default_sentinel_t) const { return owner_ == nullptr; }

   private:
    void Advance() {
      if (!owner_->Step()) owner_ = nullptr;
    }
    LazySequence* owner_ = nullptr;
  };

  LazySequence(LazySequence&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  LazySequence& operator=(LazySequence&& other) noexcept {
    if (this != &other) {
      if (frame_) frame_.destroy();
      frame_ = std::exchange(other.frame_, {});
    }
    return *this;
  }
  ~LazySequence() {
    if (frame_) frame_.destroy();
  }

  iterator begin() { return iterator(this); }
  std::default_sentinel_t end() { return {}; }

  // The next item, or nullopt once the body has ended.
  std::optional<T> Next() {
    if (!Step()) return std::nullopt;
    return std::move(frame_.promise().current);
  }

 private:
  explicit LazySequence(std::coroutine_handle<promise_type> frame) : frame_(frame) {}

  bool Step() {
    if (!frame_ || frame_.done()) return false;
    frame_.promise().current.reset();
    frame_.resume();
    if (frame_.promise().error) std::rethrow_exception(std::exchange(frame_.promise().error, nullptr));
    return !frame_.done();
  }

  std::coroutine_handle<promise_type> frame_;
};

}  // namespace tapline
