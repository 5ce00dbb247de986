#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// Marks the button that leaves what the player is looking at (a popup's close, a sub-screen's back, a
// screen's way home). The back key presses the topmost one a finger could reach, so it closes the top
// popup first, else goes back one screen.
class BackButton : public engine::Component {
 public:
  // A tap catcher around a popup's box (its "tap outside to close"): its centre lies under the box, so
  // the back key may press it wherever a corner of it can be reached.
  bool aroundBox = false;

  // Clicks the topmost active back button a touch can reach (at its centre; a catcher around a box at a
  // corner); false when there is none.
  static bool PressTopmost();

  static void Describe(engine::TypeBuilder<BackButton>& type) {
    type.Field("aroundBox", &BackButton::aroundBox);
  }
};

}  // namespace tapline
