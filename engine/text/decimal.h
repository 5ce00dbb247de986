#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "engine/text/decimal_digits.h"

namespace engine {

// Base-10 number: a 96-bit unsigned mantissa, a sign and a scale 0..28 (value = ±mantissa / 10^scale).
// The scale is kept as written ("1.50" has scale 2 and prints "1.50"), equality looks at the value.
// Every operation that can overflow returns a Result; results that need more digits than fit are
// rounded to even on the last kept digit.
class Decimal {
 public:
  static constexpr int kMaxScale = 28;

  constexpr Decimal() = default;
  Decimal(int32_t value) : Decimal(static_cast<int64_t>(value)) {}
  Decimal(int64_t value);

  // Invariant: blanks around, a leading sign, digits with ',' group separators before the point, one '.'.
  // More than 28 decimals, or more digits than the mantissa holds, are rounded to even.
  static Result<Decimal> Parse(std::string_view text);
  // The float rounded to 7 significant digits (ties to even), the double to 15; trailing zeros dropped.
  // NaN, infinities and magnitudes past the range are errors.
  static Result<Decimal> FromFloat(float value);
  static Result<Decimal> FromDouble(double value);

  static Result<Decimal> Add(const Decimal& a, const Decimal& b);
  static Result<Decimal> Subtract(const Decimal& a, const Decimal& b);
  static Result<Decimal> Multiply(const Decimal& a, const Decimal& b);
  // Exact when the quotient ends within 28 decimals, else 28-29 significant digits, last one to even.
  static Result<Decimal> Divide(const Decimal& a, const Decimal& b);

  Decimal Negate() const;
  Decimal Abs() const;
  Decimal Truncate() const;
  Decimal Floor() const;
  Decimal Ceiling() const;
  // Ties to even at `decimals` places (clamped to 0..28); a smaller scale is left as it is.
  Decimal Round(int decimals = 0) const;

  Result<int32_t> ToInt32() const;  // truncating
  Result<int64_t> ToInt64() const;  // truncating
  double ToDouble() const;          // nearest double
  float ToFloat() const;            // nearest float

  std::string ToString() const;
  DecimalDigits ToDigits() const;
  int Scale() const { return scale_; }
  bool IsZero() const { return mantissa_ == 0; }
  bool IsNegative() const { return negative_ && mantissa_ != 0; }

  friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return Compare(a, b) <=> 0; }

 private:
  static int Compare(const Decimal& a, const Decimal& b);
  static Result<Decimal> FromMantissaText(bool negative, std::string_view digits, int scale);
  static Decimal Make(unsigned __int128 mantissa, int scale, bool negative);

  unsigned __int128 mantissa_ = 0;  // below 2^96
  int scale_ = 0;
  bool negative_ = false;
};

}  // namespace engine
