#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class TieRule { kAwayFromZero, kToEven };

// A finite number as significant decimal digits: ±0.d1d2...dn × 10^point, so 123.45 is "12345" with
// point 3 and 0.001 is "1" with point -2. `digits` carries no leading or trailing zeros; empty is zero.
// The common currency of every number formatter and of Decimal.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int point = 0;

  bool IsZero() const { return digits.empty(); }

  // The exact binary value rounded to `significant` digits (1..767). Floats pass through double exactly.
  static DecimalDigits FromDouble(double value, int significant, TieRule rule);
  // The fewest digits that read back as the same value.
  static DecimalDigits Shortest(double value);
  static DecimalDigits Shortest(float value);
  static DecimalDigits FromInteger(bool negative, uint64_t magnitude);

  // Keeps the first `keep` digits (0 or fewer rounds to a multiple of 10^point or to zero) and rounds
  // on what is dropped. The sign stays, even when the result is zero.
  void RoundTo(int keep, TieRule rule);
  void RoundToDecimals(int decimals, TieRule rule) { RoundTo(point + decimals, rule); }
};

}  // namespace engine
