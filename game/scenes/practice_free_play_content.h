#pragma once

#include "engine/core/transform.h"

namespace tapline {

class ModeSelectController;

// The practice free-play screen ("PracticeFreePlay"), hidden until the mode select opens it: the practice tab
// strip with its search box over a song list of practice rows, each row with its own difficulty selector.
void ComposePracticeFreePlay(engine::Transform* canvas, ModeSelectController* modeSelect);
// Registers the types that the practice screen and its templates name.
void RegisterPracticeFreePlayContent();

}  // namespace tapline
