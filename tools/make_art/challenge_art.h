#pragma once

// The challenge road map's pieces: the cell a challenge stands on, the connector that joins the cells, the
// lock of a challenge not yet open, a step's passed and passed-by-ad marks, the ad badge and the four
// difficulty marks.

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// Under "challenges/".
void AddChallengeArt(std::vector<Sprite>& sprites);

}  // namespace tapline
