#pragma once

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/vector.h"

namespace engine::testing {

// A tap as a step of an input script, fed to the input system as the desktop build feeds its --input file:
// a finger pressed at `at` (screen pixels) on the next frame and lifted a frame later, the world stepped
// until the script is fed whole.
::testing::AssertionResult ScriptedTap(World& world, Vector2 at, double frameSeconds = 1.0 / 60.0);
// The same at the widget's visible place (TapPoint); fails as Tap does when a finger would not reach it.
::testing::AssertionResult ScriptedTap(World& world, GameObject* widget, double frameSeconds = 1.0 / 60.0);

}  // namespace engine::testing
