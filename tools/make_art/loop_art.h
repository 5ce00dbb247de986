#pragma once

// The loop-mixing stage: the cast's figures and their icons (on and off), the empty slot's pedestal, the
// stage backgrounds of both states, the slot ring, the wait ring and the loop screen's buttons.

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// Under "Loop/" and, for the buttons, "Ui/loop …".
void AddLoopArt(std::vector<Sprite>& sprites);

}  // namespace tapline
