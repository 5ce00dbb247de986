#pragma once

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// The food table: the plate, its lid, the four foods and the room with its table.
void AddFoodArt(std::vector<Sprite>& sprites);

}  // namespace tapline
