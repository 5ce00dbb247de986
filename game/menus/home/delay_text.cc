#include "game/menus/home/delay_text.h"

#include <array>
#include <charconv>

namespace tapline {

std::string DelayText(float milliseconds) {
  std::array<char, 32> digits{};
  // -0 (a floored -0.4) shows as 0.
  const float value = milliseconds == 0 ? 0 : milliseconds;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  return std::string(digits.data(), end) + "ms";
}

}  // namespace tapline
