#pragma once

// The login popup's pictures: the day cell (drawn light, so the popup's state colours tint it), the mark of
// a claimed day and the calendar of the popup's heading.

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// Under "Ui/".
void AddLoginBonusArt(std::vector<Sprite>& sprites);

}  // namespace tapline
