// Home's first frame as the game starts with a window: the frame goes straight into the window, with no
// screen target made, cleared and copied for it, each picture it shows is uploaded once, it draws with one
// draw state only (pictures blended: the cover it shows over Home is a clear, no fill), and its pixels
// are those of the same frame drawn through the screen target (as a frame with a post pass is).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/image/image.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/storage/player_data_store.h"
#include "tapline_test_paths.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/virtual_display.h"

namespace tapline::testing {
namespace {

class WindowFirstFrameTest : public SceneSwitchTest {
 protected:
  WindowFirstFrameTest() {
    if (display_.Display().empty()) return;
    setenv("DISPLAY", display_.Display().c_str(), 1);
    window_ = engine::SdlWindow::Open("Tapline");
  }
  ~WindowFirstFrameTest() override {
    window_.reset();
    unsetenv("DISPLAY");
  }

  // The frame drawn again into the window, then through the screen target (a plain post material).
  struct TwoWays {
    engine::Image direct, through;
  };
  TwoWays DrawnBothWays(engine::Renderer& renderer) {
    TwoWays frames;
    renderer.RenderFrame();
    frames.direct = renderer.Capture();
    window_->Present();
    engine::Material plain;
    renderer.SetPostMaterial(&plain);
    renderer.RenderFrame();
    frames.through = renderer.Capture();
    renderer.SetPostMaterial(nullptr);
    return frames;
  }

  engine::testing::VirtualDisplay display_{TAPLINE_XVFB_PATH};
  std::unique_ptr<engine::SdlWindow> window_;
};

TEST_F(WindowFirstFrameTest, HomesFirstFramesGoStraightIntoTheWindowWithThePixelsOfTheScreenTarget) {
  if (!window_) GTEST_SKIP() << "no virtual X server to open a window on";
  engine::Renderer& renderer = world_->Service<engine::Renderer>();
  renderer.AttachWindow(*window_);
  for (const bool firstStart : {true, false}) {
    SCOPED_TRACE(firstStart ? "the first start (the intro's cover)" : "a later start (Home)");
    PlayerDataStore::isFirstHomeStart = firstStart;
    Open(SceneController::SCENE_HOME);
    const engine::DeviceWork before = renderer.DeviceWorkDone();
    Step();
    const engine::DeviceWork first = renderer.DeviceWorkDone();
    EXPECT_EQ(first.targetsMade, before.targetsMade) << "a render target was made for the window's frame";
    EXPECT_GT(first.picturesMade, before.picturesMade) << "the frame shows pictures";
    EXPECT_EQ(first.uploads - before.uploads, first.picturesMade - before.picturesMade)
        << "a picture was uploaded more than once";
    // Each first draw of a state waits for the software GL to compile it. (The copies below, of the
    // frame drawn through the screen target, add the unblended copy's state to the device.)
    const uint32_t blended = engine::DeviceWork::StateBit(engine::DrawKind::Texture, SDL_BLENDMODE_BLEND);
    EXPECT_NE(first.drawStates & blended, 0u);
    EXPECT_EQ(first.drawStates & ~before.drawStates & ~blended, 0u)
        << "the frame drew with a state other than the pictures' blend";
    engine::testing::CaptureFrame(*world_, "window_first_frame", firstStart ? "first_start" : "later_start");
    window_->Present();

    // The frame again (the capture laid the canvases out), into the window and through the screen target.
    const auto [direct, through] = DrawnBothWays(renderer);
    ASSERT_EQ(direct.width, 540);
    ASSERT_EQ(direct.height, 960);
    ASSERT_EQ(through.width, direct.width);
    ASSERT_EQ(through.height, direct.height);
    EXPECT_TRUE(direct.pixels == through.pixels) << "the window's frame differs from the screen target's";
    window_->Present();
  }
  PlayerDataStore::isFirstHomeStart = false;
}

// A camera's pass over the frame is worked in the window itself: no screen target is made for it, and the
// pixels are those of the same frame drawn through the screen target.
TEST_F(WindowFirstFrameTest, ACameraPassOverTheFrameIsWorkedInTheWindow) {
  if (!window_) GTEST_SKIP() << "no virtual X server to open a window on";
  engine::Renderer& renderer = world_->Service<engine::Renderer>();
  renderer.AttachWindow(*window_);
  PlayerDataStore::isFirstHomeStart = false;
  Open(SceneController::SCENE_HOME);
  Step(3);
  const std::vector<engine::Camera*> cameras = engine::Camera::AllCameras();
  ASSERT_FALSE(cameras.empty());
  engine::Material pass;
  pass.SetMainColor({1, 0.6f, 0.3f, 0.8f});
  pass.SetColor(engine::Material::kFlashColor, {0.1f, 0, 0.2f, 1});
  cameras.front()->SetPostMaterial(&pass);
  const size_t targets = renderer.DeviceWorkDone().targetsMade;
  renderer.RenderFrame();
  EXPECT_EQ(renderer.DeviceWorkDone().targetsMade, targets) << "a render target was made for the pass";
  const auto [direct, through] = DrawnBothWays(renderer);
  cameras.front()->SetPostMaterial(nullptr);
  ASSERT_EQ(through.pixels.size(), direct.pixels.size());
  int differing = 0;
  for (size_t i = 0; i < direct.pixels.size(); ++i)
    differing += std::abs(int{direct.pixels[i]} - int{through.pixels[i]}) > 1;
  EXPECT_EQ(differing, 0) << "the window's frame differs from the screen target's";
  window_->Present();
}

}  // namespace
}  // namespace tapline::testing
