// Home's first frame, as a headless start draws it: the device's own blended fills and stretches give the
// frame SDL alone draws.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/core/world.h"
#include "engine/image/image.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline::testing {
namespace {

class HomeFrameBlendTest : public SceneSwitchTest {
 protected:
  ~HomeFrameBlendTest() override { engine::RenderDevice::SetOwnBlending(true); }

  // The first frame of Home opened on a world of its own, and how many of its draws the device blended.
  engine::Image FirstFrame(bool ownBlending, size_t& blendedHere) {
    world_.reset();
    engine::PlayerPrefs::Use(nullptr);
    world_ = std::make_unique<engine::World>();
    RegisterGameContent();
    engine::Screen::SetResolution(540, 960);
    engine::RenderDevice::SetOwnBlending(ownBlending);
    Open(SceneController::SCENE_HOME);
    Step();
    auto& renderer = world_->Service<engine::Renderer>();
    blendedHere = renderer.DeviceWorkDone().blendedHere;
    return renderer.Capture();
  }
};

TEST_F(HomeFrameBlendTest, HomesFirstFrameIsSdlsOwnPixelForPixel) {
  size_t byDevice = 0, bySdl = 0, again = 0;
  const engine::Image own = FirstFrame(true, byDevice);
  const engine::Image sdl = FirstFrame(false, bySdl);
  ASSERT_EQ(own.width, 540);
  ASSERT_EQ(own.height, 960);
  EXPECT_GT(byDevice, 0u) << "Home's dimmer and stretched pictures are drawn by the device";
  EXPECT_EQ(bySdl, 0u);
  EXPECT_EQ(FirstFrame(true, again).pixels, own.pixels) << "a fresh Home's first frame is always the same";
  ASSERT_EQ(sdl.pixels.size(), own.pixels.size());
  int differing = 0;
  for (size_t i = 0; i < own.pixels.size(); i += 4)
    differing += std::memcmp(&own.pixels[i], &sdl.pixels[i], 4) != 0;
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace tapline::testing
