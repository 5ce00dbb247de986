#pragma once

// The prize board of the gacha popup: its cells, the highlight that laps them, the prize pictures the
// reward icons lack, and the capsule machine of the gacha button.

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// Under "Icons/gacha/".
void AddGachaArt(std::vector<Sprite>& sprites);

}  // namespace tapline
