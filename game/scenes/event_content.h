#pragma once

#include "engine/core/transform.h"

namespace tapline {

// The scene "EventRegular": the week-event screen with its title, its list of week and reward rows
// (templates hidden in the scene) and its play and back buttons.
void ComposeEventRegular();
// The mode select's tile of the running regular event, in the right column, with its name and description.
void ComposeRegularEventButton(engine::Transform* canvas);
// Registers the event screens' component types.
void RegisterEventContent();

}  // namespace tapline
