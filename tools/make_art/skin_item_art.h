#pragma once

// The art of the skin items beside the defaults: per kind two more looks (health bar frames, judgement word
// and digit sets, per-turn combo digits, touch sparks, countdown words) and a shop icon for each item.

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// Under "Hud/items/<look>/", "Effects/items/" and "Icons/items/".
void AddSkinItemArt(std::vector<Sprite>& sprites);

}  // namespace tapline
