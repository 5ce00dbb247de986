#pragma once

// The sideways play's pieces: the strip of a full-height lane, the four arrow buttons of the button panel,
// and the previews of the four tap-area control modes shown by the mode chooser.

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// Under "Landscape/".
void AddLandscapeArt(std::vector<Sprite>& sprites);

}  // namespace tapline
