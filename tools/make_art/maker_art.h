#pragma once

// The character maker: the parts a figure is built from (heads, eyes, mouths, bodies, accessories), each
// with its cell icon, the music parts' icons, the cell's selection mark and the tab's chosen mark.

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// Under "Maker/": "<part id>" for a part's picture, "<part id> icon" for its cell.
void AddMakerArt(std::vector<Sprite>& sprites);

}  // namespace tapline
