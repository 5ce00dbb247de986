/*
 * Checks that one touch is turned into a canvas point in two ways, depending on the canvas's
 * render mode. A new canvas gives the screen pixels back unchanged with z at 0; a canvas drawn by
 * a camera gives the world point that this camera finds under the touch.
 */
#include "game/ui/layout/canvas_touch_util.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class CanvasTouchUtilTest : public engine::testing::WorldTest {
 protected:
  CanvasTouchUtilTest() {
    engine::Input::Reset();
    engine::Screen::SetResolution(100, 200);
  }
  ~CanvasTouchUtilTest() override {
    engine::Input::Reset();
    engine::Screen::Reset();
  }
};

TEST_F(CanvasTouchUtilTest, ATouchLandsOnTheCanvasByItsMode) {
  // The pointer has id 1 but is read back as touch 0: the lookup goes by index, not by id.
  engine::Input::State().PushPointerDown(1, {75, 150});
  Step();
  auto* canvas = engine::CreateUiObject("canvas")->AddComponent<engine::Canvas>();
  EXPECT_EQ(CanvasTouchUtil::TouchToCanvasPoint(canvas, 0), (engine::Vector3{75, 150, 0}));

  auto* eye = engine::GameObject::Create("UiCamera");
  eye->GetTransform()->SetPosition({0, 0, -10});
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  const engine::Vector3 world = camera->ScreenToWorldPoint({75, 150, 0});
  const engine::Vector3 point = CanvasTouchUtil::TouchToCanvasPoint(canvas, 0);
  // Only x and y are compared; the depth of the point is left open.
  EXPECT_NEAR(point.x, world.x, 1e-3f);
  EXPECT_NEAR(point.y, world.y, 1e-3f);
}

}  // namespace
}  // namespace tapline
