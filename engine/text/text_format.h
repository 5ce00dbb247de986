#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/result.h"
#include "engine/text/culture.h"
#include "engine/text/number_format.h"

namespace engine {

class Decimal;

// One argument of a composite format, referring to (not copying) the caller's value; it lives only for
// the duration of the Format call.
class FormatArg {
 public:
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  FormatArg(T value) : value_(Integer{NumberFormat::IsNegative(value), NumberFormat::Magnitude(value)}) {}
  FormatArg(bool value) : value_(value) {}
  FormatArg(char value) : value_(Character{value}) {}
  FormatArg(float value) : value_(value) {}
  FormatArg(double value) : value_(value) {}
  FormatArg(const char* value) : value_(value == nullptr ? std::string_view() : std::string_view(value)) {}
  FormatArg(std::string_view value) : value_(value) {}
  FormatArg(const std::string& value) : value_(std::string_view(value)) {}
  FormatArg(const Decimal& value) : value_(&value) {}

  // Numbers follow NumberFormat; text, characters and booleans ("True"/"False") ignore the format.
  Result<std::string> ToText(std::string_view format, const CultureInfo& culture) const;

 private:
  struct Integer {
    bool negative;
    uint64_t magnitude;
  };
  struct Character {
    char value;
  };
  std::variant<Integer, bool, Character, float, double, std::string_view, const Decimal*> value_;
};

// Composite formatting: "{index[,alignment][:format]}" items, "{{" and "}}" for literal braces. A positive
// alignment pads on the left to that many characters (code points), a negative one on the right.
// Index and alignment may be followed by blanks. Unmatched braces, a missing or out-of-range index, or a
// bad item format are errors.
class TextFormat {
 public:
  // The formatted text, or on error the format itself, with a logged warning.
  template <class... Args>
  static std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatOrFallback(CultureInfo::Current(), format, list);
  }
  template <class... Args>
  static Result<std::string> FormatChecked(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(CultureInfo::Current(), format, list);
  }
  template <class... Args>
  static Result<std::string> FormatWith(const CultureInfo& culture, std::string_view format,
                                        const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(culture, format, list);
  }

  static Result<std::string> FormatList(const CultureInfo& culture, std::string_view format,
                                        std::span<const FormatArg> args);
  static std::string FormatOrFallback(const CultureInfo& culture, std::string_view format,
                                      std::span<const FormatArg> args);
};

}  // namespace engine
