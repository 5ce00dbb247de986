#pragma once

// The achievement screens' kit: the row and notification frame, the icon ring, the collected badge, the
// lock and the frosted blur laid over an unearned row, and the mode select's "Achievements" medal.

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// Under "Ui/": "achievement frame", "achievement ring", "achievement badge", "achievement lock",
// "achievement blur", "achievement medal".
void AddAchievementUiArt(std::vector<Sprite>& sprites);

}  // namespace tapline
