#pragma once

#include "engine/core/transform.h"
#include "game/ui/popups/dialogs/something_went_wrong.h"

namespace tapline {

// The warning panel over `parent`: the screen dimmed, a box with the message and an OK button that hides
// it; hidden until a warning shows.
SomethingWentWrong* ComposeSomethingWentWrong(engine::Transform* parent);

}  // namespace tapline
