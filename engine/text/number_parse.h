#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/result.h"
#include "engine/text/culture.h"

namespace engine {

// Text to number. "Blanks" are ASCII space, tab and line breaks (U+0009..U+000D, U+0020).
//
// Floating point reads the "any" style: leading and trailing blanks; one sign, leading or trailing, or
// parentheses for a negative; one currency symbol ("$" or the culture's "¤") before or after the number;
// digits with group separators anywhere after the first integer digit and before the point (so "0,5" is 5
// and "1,234.5" is 1234.5); one decimal point; an exponent (e/E, optional sign, digits). The culture's NaN
// and infinity symbols are read too, in any case. The result is the correctly rounded nearest value; a
// magnitude beyond the type's range is an error (never ±inf), one below its smallest subnormal reads as
// ±0.
//
// Integers read the integer style: blanks around and one leading sign only, so "1.5" is a format error.
// Values outside the type are overflow errors.
class NumberParse {
 public:
  static Result<float> ParseFloat(std::string_view text, const CultureInfo& culture = CultureInfo::Current());
  static Result<double> ParseDouble(std::string_view text,
                                    const CultureInfo& culture = CultureInfo::Current());
  static Result<int32_t> ParseInt32(std::string_view text,
                                    const CultureInfo& culture = CultureInfo::Current());
  static Result<int64_t> ParseInt64(std::string_view text,
                                    const CultureInfo& culture = CultureInfo::Current());

  static std::optional<float> TryParseFloat(std::string_view text,
                                            const CultureInfo& culture = CultureInfo::Current());
  static std::optional<double> TryParseDouble(std::string_view text,
                                              const CultureInfo& culture = CultureInfo::Current());
  static std::optional<int32_t> TryParseInt32(std::string_view text,
                                              const CultureInfo& culture = CultureInfo::Current());
  static std::optional<int64_t> TryParseInt64(std::string_view text,
                                              const CultureInfo& culture = CultureInfo::Current());

  // Lenient reads for data fields: the parsed value, or `fallback` when the text does not parse.
  static float FloatOr(std::string_view text, float fallback,
                       const CultureInfo& culture = CultureInfo::Current());
  static double DoubleOr(std::string_view text, double fallback,
                         const CultureInfo& culture = CultureInfo::Current());
  static int32_t Int32Or(std::string_view text, int32_t fallback,
                         const CultureInfo& culture = CultureInfo::Current());
  static int64_t Int64Or(std::string_view text, int64_t fallback,
                         const CultureInfo& culture = CultureInfo::Current());
};

}  // namespace engine
