#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tapline {

// A stored count plus an amount; a sum that would leave the 32-bit range stops at its end rather than
// wrapping round.
inline int SaturatedSum(int stored, int amount) {
  const int64_t sum = static_cast<int64_t>(stored) + amount;
  return static_cast<int>(
      std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace tapline
