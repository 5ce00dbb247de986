/*
 * Drives canvas helpers through a scripted screen and device and checks how screen changes reach
 * them. A test sets the screen, builds its objects, then calls Step so that the components start
 * and poll. Results are read from the anchors of the SafeArea child, the static isLandscape flag
 * and two counters fed by static events. The phone platform watches the safe area and the
 * orientation, the desktop platform the resolution. The last two tests check the canvas scaler's
 * reference size and a stage scaled to the left screen edge.
 */
#include "game/ui/layout/canvas_helper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/ui/canvas_scaler.h"
#include "game/catalogue/level_controller.h"
#include "game/ui/layout/d_canvas_scaler_handler.h"
#include "game/ui/layout/fit_left_point_to_screen.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::ScreenOrientation;

// A 1080 × 1920 portrait phone (or desktop) through the scriptable device.
class CanvasHelperTest : public engine::testing::WorldTest {
 protected:
  CanvasHelperTest() {
    // The helper's events and flags are static and the listeners below capture this fixture, so
    // the shared state is reset before they are added and again when the fixture ends.
    CanvasHelper::ResetShared();
    engine::Screen::Reset();
    engine::Screen::SetResolution(1080, 1920);
    engine::Screen::SetSafeArea({0, 0, 1080, 1920});
    device->platform = engine::RuntimePlatform::Android;
    engine::Services::SetDevice(device);
    CanvasHelper::onOrientationChange().Add([this] { ++orientationChanges; });
    CanvasHelper::onResolutionChange().Add([this] { ++resolutionChanges; });
  }
  ~CanvasHelperTest() override {
    CanvasHelper::ResetShared();
    engine::Services::Reset();
    engine::Screen::Reset();
  }

  // The SafeArea child is created before the helper is added, so the helper finds it however early
  // it looks.
  CanvasHelper* Canvas(const char* name, bool withSafeArea = true) {
    engine::GameObject* go = engine::CreateUiObject(name);
    go->AddComponent<engine::Canvas>();
    if (withSafeArea) engine::CreateUiObject("SafeArea", go->GetTransform());
    return go->AddComponent<CanvasHelper>();
  }
  // Takes child 0, so it is valid only for a helper made with a safe area; the bare canvas has no
  // such child.
  static engine::RectTransform* Area(CanvasHelper* helper) {
    return helper->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::RectTransform>();
  }

  std::shared_ptr<engine::FakeDevice> device = std::make_shared<engine::FakeDevice>();
  int orientationChanges = 0;
  int resolutionChanges = 0;
};

TEST_F(CanvasHelperTest, BothCanvasesFitAtStartAndRefitInOrderWhenTheSafeAreaMoves) {
  engine::Screen::SetSafeArea({0, 96, 1080, 1728});  // a notch on top, a bar below
  CanvasHelper* first = Canvas("first");
  CanvasHelper* second = Canvas("second");
  Canvas("bare", false);  // registers and polls like the others
  Step();
  for (CanvasHelper* helper : {first, second}) {
    // Anchors are fractions of the screen counted from the bottom: 96 / 1920 = 0.05 and (96 +
    // 1728) / 1920 = 0.95.
    EXPECT_EQ(Area(helper)->AnchorMin(), (engine::Vector2{0, 0.05f}));
    EXPECT_EQ(Area(helper)->AnchorMax(), (engine::Vector2{1, 0.95f}));
  }
  engine::Screen::SetSafeArea({108, 0, 864, 1920});
  Step();
  for (CanvasHelper* helper : {first, second}) {
    // Now the sides are cut: 108 / 1080 = 0.1 and (108 + 864) / 1080 = 0.9, while the vertical
    // anchors return to full height.
    EXPECT_EQ(Area(helper)->AnchorMin(), (engine::Vector2{0.1f, 0}));
    EXPECT_EQ(Area(helper)->AnchorMax(), (engine::Vector2{0.9f, 1}));
  }
}

TEST_F(CanvasHelperTest, OrientationOnAPhoneOnlyTheFirstPollsAndIsLandscapeWaitsForAChange) {
  engine::Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
  CanvasHelper* first = Canvas("first");
  Canvas("second");
  Step(2);
  EXPECT_FALSE(CanvasHelper::isLandscape()) << "no change detected yet, though the game starts in landscape";
  EXPECT_EQ(orientationChanges, 0);

  engine::Screen::SetOrientation(ScreenOrientation::LandscapeRight);
  Step();
  EXPECT_EQ(orientationChanges, 1) << "one poller; left to right counts as a change";
  EXPECT_TRUE(CanvasHelper::isLandscape());
  EXPECT_EQ(resolutionChanges, 0) << "a phone does not check the resolution";

  // An inactive helper keeps its place as the poller; destroying it is what hands the place on.
  first->GetGameObject()->SetActive(false);
  engine::Screen::SetOrientation(ScreenOrientation::Portrait);
  Step();
  EXPECT_EQ(orientationChanges, 1) << "while the first is inactive, nobody polls";
  engine::DestroyImmediate(first->GetGameObject());
  Step();
  // The turn to portrait made while nobody polled is not lost: the new poller still sees a
  // difference from LandscapeRight, the last orientation detected.
  EXPECT_EQ(orientationChanges, 2) << "the next canvas takes over";
  EXPECT_FALSE(CanvasHelper::isLandscape());
}

TEST_F(CanvasHelperTest, DesktopChecksTheResolutionOnlyOncePerNewSize) {
  device->platform = engine::RuntimePlatform::LinuxPlayer;
  CanvasHelper* helper = Canvas("desk");
  Step();
  engine::Screen::SetSafeArea({0, 96, 1080, 1824});
  Step(2);
  EXPECT_EQ(Area(helper)->AnchorMin(), (engine::Vector2{0, 0})) << "the safe area is not checked on desktop";
  engine::Screen::SetResolution(1600, 900);
  engine::Screen::SetSafeArea({0, 0, 1600, 900});
  // Several steps at one size must count a single change, so the new size has to be remembered
  // once it is reported.
  Step(3);
  EXPECT_EQ(resolutionChanges, 1);
  // On desktop the flag follows the size, 1600 being wider than 900, and the orientation event
  // stays silent.
  EXPECT_TRUE(CanvasHelper::isLandscape());
  EXPECT_EQ(orientationChanges, 0);
  EXPECT_EQ(Area(helper)->AnchorMax(), (engine::Vector2{1, 1})) << "a new size refits";
  engine::Screen::SetResolution(800, 1000);
  Step();
  EXPECT_EQ(resolutionChanges, 2);
  EXPECT_FALSE(CanvasHelper::isLandscape());
}

// A desktop start: the first scene is built for the default screen, then the picture size is set before
// the first frame, so the canvas's last fit is of the old size when its helper starts.
TEST_F(CanvasHelperTest, AHelperStartingAfterAResizeFitsTheNewScreenWhole) {
  device->platform = engine::RuntimePlatform::LinuxPlayer;
  engine::Screen::Reset();
  CanvasHelper* helper = Canvas("home");
  engine::Screen::SetResolution(540, 960);
  Step();
  EXPECT_EQ(Area(helper)->AnchorMin(), (engine::Vector2{0, 0}));
  EXPECT_EQ(Area(helper)->AnchorMax(), (engine::Vector2{1, 1})) << "not the old size's share of the screen";
}

TEST_F(CanvasHelperTest, ScalerReferenceFollowsTheScreenShape) {
  struct Case {
    int width, height;
    engine::Vector2 reference, expected;
  };
  // The reference is turned to match the screen: a 1920 × 1080 screen swaps a 1080 × 1920
  // reference and keeps one that is already landscape. A square screen counts as portrait, so 1000
  // × 1000 turns 1920 × 1080 into 1080 × 1920.
  const std::vector<Case> cases = {
      {1080, 1920, {1080, 1920}, {1080, 1920}},
      {1920, 1080, {1080, 1920}, {1920, 1080}},
      {1000, 1000, {1920, 1080}, {1080, 1920}},
      {1920, 1080, {1920, 1080}, {1920, 1080}},
  };
  for (const Case& c : cases) {
    engine::Screen::SetResolution(c.width, c.height);
    engine::GameObject* go = engine::CreateUiObject("canvas");
    go->AddComponent<engine::Canvas>();
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    go->AddComponent<DCanvasScalerHandler>()->m_ReferenceResolution = c.reference;
    Step();
    EXPECT_EQ(scaler->ReferenceResolution(), c.expected) << c.width << "x" << c.height;
  }
}

TEST_F(CanvasHelperTest, LeftPointReachesTheScreenEdge) {
  engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
  auto* eye = engine::GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>()->SetOrthographicSize(8);
  auto* stage = engine::GameObject::Create("stage");
  auto* left = engine::GameObject::Create("left");
  left->GetTransform()->SetParent(stage->GetTransform());
  left->GetTransform()->SetPosition({-3, 0, 0});
  auto* fit = stage->AddComponent<FitLeftPointToScreen>();
  fit->leftPoint = left->GetTransform();
  fit->padding = 0.375f;
  Step();
  // Half-width 8 × 1080 / 1920 = 4.5 over 3.375.
  EXPECT_NEAR(stage->GetTransform()->LocalScale().x, 4.5f / 3.375f, 1e-5f);
  // The point moves from -3 to -3 × 4/3 = -4. The padding grows with the stage, 0.375 × 4/3 = 0.5,
  // so the padded point lands exactly on the edge at -4.5.
  EXPECT_NEAR(left->GetTransform()->Position().x, -4, 1e-4f);
}

}  // namespace
}  // namespace tapline
