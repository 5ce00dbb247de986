#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace tapline {

// The coin boost multipliers of a comma-separated text, each a number in the device's culture, finite and
// at least 1 (a lower one would take coins away); the reason otherwise.
engine::Result<std::vector<float>> ParseCoinBoostList(std::string_view text);

}  // namespace tapline
