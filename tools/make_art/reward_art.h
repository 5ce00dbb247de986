#pragma once

// The reward icons that the reward popups and lists show: coins, the spin ticket and the gift of a reward
// without a picture of its own.

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// Under "Icons/rewards/".
void AddRewardArt(std::vector<Sprite>& sprites);

}  // namespace tapline
