#pragma once

#include "engine/core/transform.h"
#include "engine/math/vector.h"

namespace tapline {

class ModeSelectController;

// The mode select's guarded modes: a row of four mode buttons under Home (rising notes, shooter, hop
// ball, two players) and the character test and challenge tiles, each with its locker and lock mark, and the
// warning panel a locked one shows, over the main view. The row spans the band between the anchors.
void ComposeModeLocks(engine::Transform* canvas, ModeSelectController* modeSelect, engine::Vector2 rowMin,
                      engine::Vector2 rowMax);
// Registers the lockers' types.
void RegisterModeLocksContent();

}  // namespace tapline
