#pragma once

#include "engine/core/transform.h"
#include "engine/ui/button.h"

namespace tapline {

// The back key of a screen: it presses the topmost back button (see BackButton). On a screen that asks to
// quit, a back key with no back button left shows the quit question, drawn over the canvas's other content.
void PlaceBackKey(engine::Transform* canvas, bool asksToQuit);

// Makes the button one the back key may press.
void MarkBackButton(engine::Button* button);

}  // namespace tapline
