#pragma once

#include "engine/ui/ui_image.h"
#include "game/achievements/i_achievement.h"

namespace tapline {

// Shows the image's object exactly for an achievement with an avatar filter and then gives it the
// achievement's second icon, which is read only then; a failing read is logged and the image keeps its
// picture. `where` names the screen in the log.
void ShowSecondaryIcon(engine::UiImage& image, const IAchievement& achievement, const char* where);

}  // namespace tapline
