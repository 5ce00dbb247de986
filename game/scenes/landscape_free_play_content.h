#pragma once

#include "engine/core/transform.h"
#include "engine/math/vector.h"

namespace tapline {

class ModeSelectController;

// The sideways play's tile in the mode select's right column, on the main view.
void ComposeLandscapeTile(engine::Transform* canvas, ModeSelectController* modeSelect,
                          engine::Vector2 anchorMin, engine::Vector2 anchorMax);
// Its song list ("FreePlayLandscape"), hidden until the tile opens it, with the tap-area control-mode chooser
// its rows open; over the main view.
void ComposeLandscapeFreePlay(engine::Transform* canvas, ModeSelectController* modeSelect);
// Registers the types that the landscape list and the chooser name.
void RegisterLandscapeFreePlayContent();

}  // namespace tapline
