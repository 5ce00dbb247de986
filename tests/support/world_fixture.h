#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"

namespace engine::testing {

// A fresh World with in-memory preferences for each test, stepped at a fixed frame time.
class WorldTest : public ::testing::Test {
 protected:
  WorldTest() { PlayerPrefs::Use(nullptr); }

  void Step(int frames = 1, double seconds = kFrame) {
    for (int i = 0; i < frames; ++i) world_->Step(seconds);
  }

  static constexpr double kFrame = 1.0 / 60.0;
  std::unique_ptr<World> world_ = std::make_unique<World>();
};

}  // namespace engine::testing
