#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/result.h"
#include "engine/text/culture.h"

namespace engine {

class Decimal;

// Number to text, with the runtime's standard and custom format strings.
//
// The decimal value of a float is its exact value rounded half away from zero to 7 significant digits
// (15 for a double); every format then rounds that decimal value half away from zero. So 0.05f "0.#" is
// "0.1", 2.25 "0.#" is "2.3", and 1.005 "0.00" is "1.01" even though the double lies just below 1.005.
// Integers and Decimals are exact. NaN and infinities print as the culture's symbols under every format.
//
// Standard formats (a letter and at most two digits of precision):
//   G/g[n]  general: n significant digits (default 7 float, 15 double, all for integers); fixed notation
//           while the exponent is in -5 < e < n, else d.dddE+XX with at least two exponent digits
//           (12345678f -> "1.234568E+07", 1e-5f -> "1E-05"). Trailing zeros dropped; -0.0 gives "-0".
//           A precision above 7 (float) or 15 (double) reads that many digits of the exact value.
//   R/r     shortest digits that read back to the same float/double, laid out like G with
//           n = max(digit count, 7 or 15): 0.1f -> "0.1", 16777216f -> "16777216", 1e15 -> "1E+15".
//   F/f[n]  fixed, n decimals (default 2); N/n[n] the same with group separators.
//   E/e[n]  d.ddd...E+XXX: n decimals (default 6), at least three exponent digits.
//   D/d[n]  integers only: at least n digits.
// Any other letter is an error. Any other format is custom: '0' digit or zero, '#' digit if significant,
// the first '.' the decimal point (later ones are ignored), ',' between integer placeholders turns on
// groups of three and ',' right after the last integer placeholder divides by 1000, '%' multiplies by 100,
// text in '...' or "..." and a character after '\' are literal, as is every other character. Integer
// digits beyond the placeholders all appear at the first one; "#" of 0 is "". Sections (';'), per mille
// and exponent placeholders ("0E+0") are refused with an error rather than misread.
// F, N, E and custom forms show no sign on a value that rounds to zero, so a HUD never shows "-0.00".
class NumberFormat {
 public:
  static std::string ToString(float value, const CultureInfo& culture = CultureInfo::Current());
  static std::string ToString(double value, const CultureInfo& culture = CultureInfo::Current());
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  static std::string ToString(T value, const CultureInfo& culture = CultureInfo::Current()) {
    return FormatInteger(IsNegative(value), Magnitude(value), "", culture).Value();
  }

  static Result<std::string> Format(float value, std::string_view format,
                                    const CultureInfo& culture = CultureInfo::Current());
  static Result<std::string> Format(double value, std::string_view format,
                                    const CultureInfo& culture = CultureInfo::Current());
  static Result<std::string> Format(const Decimal& value, std::string_view format,
                                    const CultureInfo& culture = CultureInfo::Current());
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  static Result<std::string> Format(T value, std::string_view format,
                                    const CultureInfo& culture = CultureInfo::Current()) {
    return FormatInteger(IsNegative(value), Magnitude(value), format, culture);
  }

  static Result<std::string> FormatInteger(bool negative, uint64_t magnitude, std::string_view format,
                                           const CultureInfo& culture);

  template <std::integral T>
  static constexpr bool IsNegative(T value) {
    if constexpr (std::is_signed_v<T>) {
      return value < 0;
    } else {
      return false;
    }
  }
  // Through unsigned arithmetic, so the most negative value has a magnitude too.
  template <std::integral T>
  static constexpr uint64_t Magnitude(T value) {
    return IsNegative(value) ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  }
};

}  // namespace engine
