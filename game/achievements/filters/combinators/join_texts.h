#pragma once

#include <string>
#include <string_view>

namespace tapline {

// The texts `text(item)` of every item in order, with `separator` between two neighbours.
template <class Items, class Text>
std::string JoinTexts(const Items& items, std::string_view separator, Text text) {
  std::string joined;
  bool first = true;
  for (const auto& item : items) {
    if (!first) joined += separator;
    joined += text(item);
    first = false;
  }
  return joined;
}

}  // namespace tapline
