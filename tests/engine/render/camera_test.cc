#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

class CameraTest : public testing::WorldTest {
 protected:
  CameraTest() { Screen::Reset(); }
  ~CameraTest() override { Screen::Reset(); }

  Camera* Make(const char* name, Vector3 position = {0, 0, -10}) {
    auto* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    return go->AddComponent<Camera>();
  }
};

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(CameraTest, OrthographicConversionsAtTwoScreenSizes) {
  struct Case {
    int width, height;
    Vector3 screen;
    Vector3 world;
  } cases[] = {
      // Portrait 720×1280, size 5: the view is 5.625 × 10 units around the camera at (1, 2).
      {720, 1280, {360, 640, 0}, {1, 2, -10}},
      {720, 1280, {0, 0, 0}, {1 - 2.8125f, -3, -10}},
      {720, 1280, {720, 1280, 10}, {1 + 2.8125f, 7, 0}},
      {720, 1280, {540, 320, 10}, {1 + 1.40625f, -0.5f, 0}},
      // Landscape 1280×720 after the orientation swap: 17.778 × 10 units.
      {1280, 720, {640, 360, 10}, {1, 2, 0}},
      {1280, 720, {0, 720, 10}, {1 - 8.8889f, 7, 0}},
  };
  Camera* camera = Make("cam", {1, 2, -10});
  for (const Case& c : cases) {
    Screen::SetResolution(c.width, c.height);
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, "screen to world");
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, "world to screen");
  }
  Screen::SetResolution(720, 1280);
  ExpectNear(camera->ScreenToWorldPoint(Vector2(360, 640)), {1, 2, -10}, "depth 0 is the camera's plane");
  EXPECT_FLOAT_EQ(camera->Aspect(), 720.0f / 1280.0f);
}

TEST_F(CameraTest, RotationAndOrthographicSizeApply) {
  Screen::SetResolution(100, 100);
  Camera* camera = Make("cam");
  camera->SetOrthographicSize(2);
  camera->GetTransform()->SetEulerAngles({0, 0, 90});
  // With a quarter turn, screen right is world up.
  ExpectNear(camera->ScreenToWorldPoint(Vector3(100, 50, 10)), {0, 2, 0}, "rotated");
  ExpectNear(camera->WorldToScreenPoint({0, 2, 0}), {100, 50, 10}, "rotated back");
}

TEST_F(CameraTest, RaysStartOnTheNearPlane) {
  Screen::SetResolution(200, 100);
  Camera* camera = Make("cam");
  camera->SetOrthographicSize(1);
  Ray ray = camera->ScreenPointToRay({200, 100, 0});
  ExpectNear(ray.origin, {2, 1, -10 + camera->NearClipPlane()}, "ortho origin");
  ExpectNear(ray.direction, {0, 0, 1}, "ortho direction");

  camera->SetOrthographic(false);
  camera->SetFieldOfView(90);
  ray = camera->ScreenPointToRay({100, 50, 0});
  ExpectNear(ray.direction, {0, 0, 1}, "through the centre");
  ray = camera->ScreenPointToRay({100, 100, 0});
  ExpectNear(ray.direction, {0, 0.7071f, 0.7071f}, "top edge at 45 degrees");
  ExpectNear(camera->WorldToScreenPoint({0, 5, -5}), {100, 100, 5}, "perspective projection");
  ExpectNear(camera->ScreenToWorldPoint(Vector3(200, 50, 4)), {8, 0, -6}, "perspective unprojection");
}

TEST_F(CameraTest, AspectFollowsTheTargetUnlessSet) {
  Screen::SetResolution(720, 1280);
  Camera* camera = Make("cam");
  RenderTexture target(300, 100);
  camera->SetTargetTexture(&target);
  EXPECT_EQ(camera->PixelWidth(), 300);
  EXPECT_FLOAT_EQ(camera->Aspect(), 3);
  camera->SetAspect(2);
  EXPECT_FLOAT_EQ(camera->Aspect(), 2);
  camera->ResetAspect();
  camera->SetTargetTexture(nullptr);
  EXPECT_EQ(camera->PixelHeight(), 1280);
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirst) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* first = Make("first");
  Camera* tagged = Make("tagged");
  EXPECT_EQ(Camera::Main(), first);
  tagged->GetGameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), first);
  tagged->SetEnabled(true);
  tagged->GetGameObject()->SetActive(false);
  EXPECT_EQ(Camera::Main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, AllCamerasByDepthThenHierarchy) {
  Camera* a = Make("a");
  Camera* b = Make("b");
  Camera* c = Make("c");
  a->SetDepth(2);
  c->SetDepth(-1);
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{c, b, a}));
  b->SetDepth(2);
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{c, a, b}));
}

}  // namespace
}  // namespace engine
