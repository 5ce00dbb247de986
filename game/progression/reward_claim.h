#pragma once

#include <string>

namespace tapline {

// What a rewarded ad grants, by name, so that a reward cut off by a kill can still be granted at the next
// start: the handler registered under `name` is given `argument`. Here, below the ads, so the unlocks can
// name their claims.
struct RewardClaim {
  std::string name;
  std::string argument;
};

}  // namespace tapline
