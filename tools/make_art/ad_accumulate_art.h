#pragma once

// The ad-accumulate popup's check boxes: the empty box and the frames of its tick being drawn.

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// Under "Ui/": "tick box" and "tick box ticked 0" … "tick box ticked 3".
void AddAdAccumulateArt(std::vector<Sprite>& sprites);

}  // namespace tapline
