/*
 * Turns doubles, floats and integers into decimal digits with a point position, and rounds such
 * digits. Floating-point values are printed by std::to_chars in scientific form and read back from
 * that text. Results carry no trailing zeros, and zero is an empty string with point 0; the tie
 * check in rounding relies on this form.
 */
#include "engine/text/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Reads to_chars' scientific output ("d.ddde+XX") into digits and point, dropping trailing zeros.
DecimalDigits FromScientific(const char* begin, const char* end, bool negative) {
  DecimalDigits d;
  d.negative = negative;
  const char* p = begin;
  for (; p != end && *p != 'e'; ++p) {
    if (*p != '.') d.digits += *p;
  }
  int exponent = 0;
  // std::from_chars accepts a minus sign but not a plus, so '+' is skipped.
  if (p != end) std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
  const size_t last = d.digits.find_last_not_of('0');
  d.digits.resize(last == std::string::npos ? 0 : last + 1);
  // Scientific form has one digit before the point, this form none: "1.2345e+02" gives point 3.
  d.point = d.digits.empty() ? 0 : exponent + 1;
  return d;
}

void StripTrailingZeros(DecimalDigits& d) {
  const size_t last = d.digits.find_last_not_of('0');
  d.digits.resize(last == std::string::npos ? 0 : last + 1);
  if (d.digits.empty()) d.point = 0;
}

}  // namespace

DecimalDigits DecimalDigits::FromDouble(double value, int significant, TieRule rule) {
  // One more digit than asked, correctly rounded; its last digit decides unless it is a 5, where the
  // digits beyond it matter and the exact expansion (at most 767 significant digits) is read instead.
  char buffer[800];
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, significant);
  DecimalDigits d = FromScientific(buffer, result.ptr, negative);
  if (static_cast<int>(d.digits.size()) <= significant) return d;
  // A final 5 may itself come from rounding. The double nearest 0.15 lies just below it, so two
  // digits read 15, yet one digit must give 0.1.
  if (d.digits.back() == '5') {
    result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 780);
    d = FromScientific(buffer, result.ptr, negative);
  }
  d.RoundTo(significant, rule);
  return d;
}

DecimalDigits DecimalDigits::Shortest(double value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  return FromScientific(buffer, result.ptr, std::signbit(value));
}

// Needs its own overload: as a double, 0.1f would print as 0.10000000149011612.
DecimalDigits DecimalDigits::Shortest(float value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  return FromScientific(buffer, result.ptr, std::signbit(value));
}

DecimalDigits DecimalDigits::FromInteger(bool negative, uint64_t magnitude) {
  DecimalDigits d;
  d.negative = negative;
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  d.digits.assign(buffer, result.ptr);
  // Set before stripping, so 1200 becomes "12" with point 4.
  d.point = static_cast<int>(d.digits.size());
  StripTrailingZeros(d);
  return d;
}

void DecimalDigits::RoundTo(int keep, TieRule rule) {
  if (keep >= static_cast<int>(digits.size())) return;
  // The value is below a tenth of the rounding unit here, so it is zero under either rule.
  if (keep < 0) {
    digits.clear();
    point = 0;
    return;
  }
  const char next = digits[keep];
  bool up;
  if (rule == TieRule::kAwayFromZero) {
    up = next >= '5';
  } else {
    // Without trailing zeros, anything after the 5 is non-zero, so only a lone 5 is a tie.
    const bool tie = next == '5' && static_cast<int>(digits.size()) == keep + 1;
    // With keep 0 the digit before counts as an even zero, so 0.5 goes to 0 under kToEven.
    const bool previousOdd = keep > 0 && (digits[keep - 1] - '0') % 2 == 1;
    up = next > '5' || (next == '5' && (!tie || previousOdd));
  }
  digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      // All kept digits were nines, or none were kept: 999 kept to two digits becomes "100" with
      // point 4, then "1", which is 1000.
      digits.insert(digits.begin(), '1');
      ++point;
    }
  }
  StripTrailingZeros(*this);
}

}  // namespace engine
