#pragma once

// The two-player mode's pieces: the bar between the boards, the band that parts them, the P1 and P2 tags
// of the boards, and the result screen's icon ring, tag badge and winner's crown.

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// Under "TwoPlayer/".
void AddTwoPlayerArt(std::vector<Sprite>& sprites);

}  // namespace tapline
