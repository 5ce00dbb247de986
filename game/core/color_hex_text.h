#pragma once

namespace tapline {

// Rich-text colour values for the colour tag.
struct ColorHexText {
  static constexpr const char* RED = "#FF0000";
  static constexpr const char* GREEN = "#00FF00";
};

}  // namespace tapline
