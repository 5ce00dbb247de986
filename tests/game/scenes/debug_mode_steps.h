#pragma once

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "tests/support/tap.h"

namespace tapline::testing {

// A key pressed and let go, a frame each.
inline void PressKey(engine::World& world, engine::KeyCode key, double frameSeconds = 1.0 / 60.0) {
  engine::Input::State().PushKeyDown(key);
  world.Step(frameSeconds);
  engine::Input::State().PushKeyUp(key);
  world.Step(frameSeconds);
}

// From the open Home: the settings button, then five presses on the settings title, the hidden switch
// that turns debug mode on and brings Home back.
inline ::testing::AssertionResult TurnDebugModeOnFromSettings(engine::World& world) {
  if (auto tapped = engine::testing::Tap(world, "BtnSettings"); !tapped) return tapped;
  world.Step(1.0 / 60.0);
  world.Step(1.0 / 60.0);
  for (int press = 0; press < 5; ++press)
    if (auto tapped = engine::testing::Tap(world, "SettingsCanvas/Title"); !tapped)
      return tapped << " press " << press;
  for (int frame = 0; frame < 30; ++frame) world.Step(1.0 / 60.0);
  return ::testing::AssertionSuccess();
}

}  // namespace tapline::testing
