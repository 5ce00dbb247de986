#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/text/number_format.h"
#include "game/core/debug_mode.h"

namespace tapline {

// The developer log: "[DEBUG] " and the message's text, only in debug mode (DebugMode::on).
// While it is off a call costs one flag test; the message is not turned into text.
class DebugLogger {
 public:
  template <class M>
  static void Log(const M& message) {
    if (DebugMode::on) Write(engine::LogLevel::kInfo, TextOf(message));
  }
  template <class M>
  static void LogWarning(const M& message) {
    if (DebugMode::on) Write(engine::LogLevel::kWarning, TextOf(message));
  }
  template <class M>
  static void LogError(const M& message) {
    if (DebugMode::on) Write(engine::LogLevel::kError, TextOf(message));
  }

  // A message's own text form: texts as they are, numbers in the invariant culture, bools "True" / "False",
  // objects through ToString(); null gives no text.
  template <class M>
  static std::string TextOf(const M& message) {
    if constexpr (std::is_same_v<M, std::nullptr_t>) {
      return {};
    } else if constexpr (std::is_convertible_v<const M&, const char*>) {
      const char* text = message;
      return text ? std::string(text) : std::string();
    } else if constexpr (std::is_convertible_v<const M&, std::string_view>) {
      return std::string(std::string_view(message));
    } else if constexpr (std::is_same_v<M, bool>) {
      return message ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<M>) {
      return engine::NumberFormat::ToString(message);
    } else if constexpr (std::is_pointer_v<M>) {
      return message ? TextOf(*message) : std::string();
    } else {
      return message.ToString();
    }
  }

 private:
  static void Write(engine::LogLevel level, std::string_view text);
};

}  // namespace tapline
