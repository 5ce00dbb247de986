#pragma once

// The timed event's pictures: the light row panel the event screen tints by state (9-sliced), the
// connector between rows, the four difficulty badges and the event tile's banner.

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// Under "Ui/".
void AddEventArt(std::vector<Sprite>& sprites);

}  // namespace tapline
