#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"

namespace engine::testing {

// A fresh World with in-memory preferences for each test, stepped at a fixed frame time.
class WorldTest : public ::testing::Test {
 protected:
  WorldTest() { PlayerPrefs::Use(nullptr); }
  ~WorldTest() override {
    // The world goes first: its objects may still point at the test's assets.
    world_.reset();
    for (const Ref<Object>& asset : registered_) Resources::Unload(asset);
  }

  void Step(int frames = 1, double seconds = kFrame) {
    for (int i = 0; i < frames; ++i) world_->Step(seconds);
  }

  // Makes `asset` loadable under `path` for this test only. The registry is process-wide, and a later test
  // must load the real file of that name again.
  template <class T>
  T* RegisterResource(std::string_view path, std::unique_ptr<T> asset) {
    T* raw = asset.get();
    const Status registered = Resources::Register(path, std::move(asset));
    EXPECT_TRUE(registered.Ok()) << registered.ErrorMessage();
    if (registered.Ok()) registered_.emplace_back(raw);
    return raw;
  }

  static constexpr double kFrame = 1.0 / 60.0;
  std::unique_ptr<World> world_ = std::make_unique<World>();

 private:
  std::vector<Ref<Object>> registered_;
};

}  // namespace engine::testing
