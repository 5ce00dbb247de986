#pragma once

#include "engine/core/transform.h"

namespace tapline {

// The built-in intro list, "GameIntroDataConfig": the game's own intro clip, by file address.
void RegisterGameIntroContent();

// Home's intro video over the canvas: the controller, its full-screen container with the video's picture
// and a skip button, and the built-in intro list. Every object the canvas shows now hides while the intro is
// up.
void ComposeGameIntro(engine::Transform* canvas);

}  // namespace tapline
