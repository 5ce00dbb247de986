#pragma once

// The lucky stars of play: the falling star, the boost star unlit and lit, and the hand that points at it.

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// Under "Hud/lucky/".
void AddLuckyArt(std::vector<Sprite>& sprites);

}  // namespace tapline
