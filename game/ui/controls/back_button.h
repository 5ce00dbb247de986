#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// Marks the button that leaves what the player is looking at (a popup's close, a sub-screen's back, a
// screen's way home). The back key presses the topmost one a finger could reach, so it closes the top
// popup first, else goes back one screen.
class BackButton : public engine::Component {
 public:
  // Clicks the topmost active back button whose centre no other widget covers; false when there is none.
  static bool PressTopmost();

  static void Describe(engine::TypeBuilder<BackButton>&) {}
};

}  // namespace tapline
