#pragma once

#include "engine/core/transform.h"

namespace tapline {

class ModeSelectController;

// The mode select's guarded modes: a row of four mode buttons under Home (rising notes, shooter, hop
// ball, two players) and the character test tile, each with its locker and lock mark, and the warning
// panel a locked one shows, over the main view.
void ComposeModeLocks(engine::Transform* canvas, ModeSelectController* modeSelect);
// Registers the lockers' types.
void RegisterModeLocksContent();

}  // namespace tapline
