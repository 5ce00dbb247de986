#pragma once

#include <optional>
#include <string_view>

namespace tapline {

// The number fields the player types into: digits with an optional leading minus.
struct WholeNumberField {
  // The text as a whole number clamped to [0, max]; nothing for text that is none (empty, a lone minus,
  // letters, a point, an exponent). Never throws, and a long run of digits saturates instead of
  // overflowing.
  static std::optional<int> Parse(std::string_view text, int max);
};

}  // namespace tapline
