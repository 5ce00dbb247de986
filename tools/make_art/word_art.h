#pragma once

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// The word puzzle: each letter A–Z and the question mark ("1QUESTION") as two neon frames under "Word/",
// the cover of a hidden letter and the face of a letter button.
void AddWordArt(std::vector<Sprite>& sprites);

}  // namespace tapline
