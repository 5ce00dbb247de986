#pragma once

#include <string>
#include <utility>
#include <variant>

namespace engine {

// A failure as a value: what went wrong, in words fit for a log line.
struct Error {
  std::string message;
};

// The outcome of a parser or an I/O step: a value or an Error. Nothing is thrown across the frame loop.
template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }
  const T& Value() const& { return std::get<0>(state_); }
  T& Value() & { return std::get<0>(state_); }
  T&& Value() && { return std::get<0>(std::move(state_)); }
  const T* operator->() const { return &Value(); }
  const T& operator*() const { return Value(); }
  const std::string& ErrorMessage() const { return std::get<1>(state_).message; }
  T ValueOr(T fallback) const { return Ok() ? Value() : std::move(fallback); }

 private:
  std::variant<T, Error> state_;
};

// The outcome of a step that yields nothing but can fail.
struct Unit {};
using Status = Result<Unit>;
inline Status OkStatus() {
  return Unit{};
}

}  // namespace engine
