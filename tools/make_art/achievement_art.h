#pragma once

// The achievement icons: a round medal per kind of goal, and the badge of the built-in mode unlocks.

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// Under "achievements/".
void AddAchievementArt(std::vector<Sprite>& sprites);

}  // namespace tapline
