#pragma once

#include <string>

namespace tapline {

// The effect texts of the boost buttons and the item store.
struct BoostTexts {
  // A configured rate in its shortest form: "x2", "x0.8".
  static std::string Rate(float rate);
  // The speed multiplier with one decimal: "x1.0", "x1.5".
  static std::string Multiplier(float multiplier);
};

}  // namespace tapline
