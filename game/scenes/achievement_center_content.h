#pragma once

#include "engine/core/transform.h"

namespace tapline {

class AchievementCenterController;

// The achievement centre of the mode select, hidden over the whole screen under `canvas`: its title, the
// scrolling list over the built-in collection, the row template and a Close.
AchievementCenterController* ComposeAchievementCenter(engine::Transform* canvas);
void RegisterAchievementCenterContent();

}  // namespace tapline
