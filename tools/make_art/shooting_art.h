#pragma once

// The shooting mode: three gun bodies seen from behind, the sight, the muzzle flash and the tap line the
// sight rides on.

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// Under "Shooting/".
void AddShootingArt(std::vector<Sprite>& sprites);

}  // namespace tapline
