/*
 * Reads the digits one by one and holds the value at the limit once it would pass it.
 */
#include "game/ui/controls/whole_number_field.h"

#include <algorithm>

namespace tapline {

std::optional<int> WholeNumberField::Parse(std::string_view text, int max) {
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  if (digits.empty()) return std::nullopt;
  const int limit = std::max(max, 0);
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    const int digit = c - '0';
    // Both tests come before the sum so that it cannot overflow: with a limit of 255, 25 followed
    // by 6 compares 250 with 249 and yields 255.
    value = value > limit / 10 || value * 10 > limit - digit ? limit : value * 10 + digit;
  }
  return negative ? 0 : value;
}

}  // namespace tapline
