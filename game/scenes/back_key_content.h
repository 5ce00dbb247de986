#pragma once

#include <string>

#include "engine/core/transform.h"
#include "engine/ui/button.h"

namespace tapline {

// The back key of a screen: it presses the topmost back button (see BackButton). On a screen that asks to
// quit, a back key with no back button left shows the quit question, drawn over the canvas's other content.
void PlaceBackKey(engine::Transform* canvas, bool asksToQuit);

// Makes the button one the back key may press.
void MarkBackButton(engine::Button* button);

// A screen's back button in its title row's top-left corner, with its arrow, one the back key may press; on a
// wide screen narrower and in the row's whole height, so it keeps a button's shape. The caller binds it.
engine::Button* MakeCornerBackButton(engine::Transform* parent, const std::string& name = "BtnBack");

}  // namespace tapline
