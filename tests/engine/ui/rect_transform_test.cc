#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-3f;

void ExpectNear(Vector3 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

struct ScreenCase {
  int width, height;
  float match;
  float scale;  // expected canvas scale factor
};

// One layout under a scaler with a 1080×1920 reference, checked in screen pixels at several screens:
// stretched anchors with offsets, a corner anchor with a corner pivot, and a rect anchored at the centre
// of a stretched parent.
class UiCanvasScalingTest : public testing::UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(UiCanvasScalingTest, LaysOutAnchorsPivotsAndOffsetsAtTheScreenScale) {
  const ScreenCase c = GetParam();
  auto* scaler = canvas_->GetGameObject()->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  scaler->SetMatchWidthOrHeight(c.match);

  auto* stretch = CreateUiObject("stretch", Root())->GetComponent<RectTransform>();
  stretch->SetAnchorMin({0, 0});
  stretch->SetAnchorMax({1, 1});
  stretch->SetOffsetMin({10, 20});
  stretch->SetOffsetMax({-30, -40});

  auto* corner = CreateUiObject("corner", Root())->GetComponent<RectTransform>();
  corner->SetAnchorMin({1, 1});
  corner->SetAnchorMax({1, 1});
  corner->SetPivot({1, 1});
  corner->SetSizeDelta({100, 50});
  corner->SetAnchoredPosition({-5, -5});

  auto* nested = CreateUiObject("nested", stretch->GetTransform())->GetComponent<RectTransform>();
  nested->SetPivot({0, 0});
  nested->SetSizeDelta({20, 10});
  nested->SetAnchoredPosition({0, 0});

  Screen::SetResolution(c.width, c.height);
  Canvas::ForceUpdateCanvases();

  const float s = c.scale, w = static_cast<float>(c.width), h = static_cast<float>(c.height);
  EXPECT_NEAR(canvas_->ScaleFactor(), s, kTolerance);
  const auto* root = canvas_->GetComponent<RectTransform>();
  EXPECT_NEAR(root->Width(), w / s, 0.01f);
  EXPECT_NEAR(root->Height(), h / s, 0.01f);

  auto box = Corners(stretch);
  ExpectNear(box[0], {10 * s, 20 * s}, "stretch lower left");
  ExpectNear(box[2], {w - 30 * s, h - 40 * s}, "stretch upper right");
  EXPECT_NEAR(stretch->Width(), w / s - 40, 0.01f);

  box = Corners(corner);
  ExpectNear(box[2], {w - 5 * s, h - 5 * s}, "corner upper right");
  ExpectNear(box[0], {w - 105 * s, h - 55 * s}, "corner lower left");

  const Vector2 middle{(10 * s + w - 30 * s) / 2, (20 * s + h - 40 * s) / 2};
  box = Corners(nested);
  ExpectNear(box[0], middle, "nested lower left");
  ExpectNear(box[2], middle + Vector2{20 * s, 10 * s}, "nested upper right");
}

INSTANTIATE_TEST_SUITE_P(Screens, UiCanvasScalingTest,
                         ::testing::Values(ScreenCase{1080, 1920, 0, 1}, ScreenCase{540, 1200, 0, 0.5f},
                                           ScreenCase{1920, 1080, 0.5f, 1},
                                           ScreenCase{720, 1280, 1, 2.0f / 3}));

class UiRectTransformTest : public testing::UiTest {};

TEST_F(UiRectTransformTest, AnchoredPositionFollowsParentResizesAndTransformMoves) {
  RectTransform* parent = MakeRect("parent", Root(), {100, 100}, {200, 100});
  auto* child = CreateUiObject("child", parent->GetTransform())->GetComponent<RectTransform>();
  child->SetAnchorMin({1, 0});
  child->SetAnchorMax({1, 0});
  child->SetSizeDelta({20, 20});
  child->SetAnchoredPosition({-10, 10});
  ExpectNear(child->GetTransform()->Position(), {290, 110}, "pivot at the parent's lower right, offset");

  // The anchor moves with the parent's right edge; the anchored position stays.
  parent->SetSizeDelta({300, 100});
  ExpectNear(Corners(child)[0], {380, 100}, "after the parent grew");
  EXPECT_EQ(child->AnchoredPosition(), Vector2(-10, 10));

  // Moving the Transform (as a tween does) moves the anchored position; a later resize keeps it.
  child->GetTransform()->SetPosition({350, 150, 0});
  EXPECT_NEAR(child->AnchoredPosition().x, -50, kTolerance);
  EXPECT_NEAR(child->AnchoredPosition().y, 50, kTolerance);
  parent->SetSizeDelta({200, 100});
  Canvas::ForceUpdateCanvases();
  ExpectNear(child->GetTransform()->Position(), {250, 150}, "adopted position kept through a resize");

  // Reparenting that keeps the world place rewrites the anchored position for the new parent.
  RectTransform* other = MakeRect("other", Root(), {0, 0}, {100, 100});
  child->GetTransform()->SetParent(other->GetTransform());
  Canvas::ForceUpdateCanvases();
  ExpectNear(child->GetTransform()->Position(), {250, 150}, "world place kept");
  EXPECT_NEAR(child->AnchoredPosition().x, 150, kTolerance);  // from other's lower right (100, 0)
}

TEST_F(UiRectTransformTest, OffsetsAndSizesOnStretchedAnchors) {
  RectTransform* parent = MakeRect("parent", Root(), {0, 0}, {200, 100});
  auto* rect = CreateUiObject("rect", parent->GetTransform())->GetComponent<RectTransform>();
  rect->SetAnchorMin({0, 0.5f});
  rect->SetAnchorMax({1, 0.5f});
  rect->SetPivot({0, 0.5f});
  rect->SetOffsetMin({10, -15});
  rect->SetOffsetMax({-20, 15});
  EXPECT_EQ(rect->SizeDelta(), Vector2(-30, 30));
  EXPECT_EQ(rect->OffsetMin(), Vector2(10, -15));
  EXPECT_EQ(rect->OffsetMax(), Vector2(-20, 15));
  EXPECT_FLOAT_EQ(rect->Width(), 170);

  rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 50);
  EXPECT_FLOAT_EQ(rect->Width(), 50);
  EXPECT_FLOAT_EQ(rect->SizeDelta().x, -150);
  // The pivot on the left edge stays put.
  ExpectNear(Corners(rect)[0], {10, 35}, "left edge");

  rect->SetInsetAndSizeFromParentEdge(RectEdge::Top, 5, 40);
  ExpectNear(Corners(rect)[1], {10, 95}, "upper left 5 below the parent's top");
  EXPECT_FLOAT_EQ(rect->Height(), 40);
}

TEST_F(UiRectTransformTest, ScreenPointsToLocalPoints) {
  RectTransform* turned = MakeRect("turned", Root(), {200, 400}, {100, 40});
  turned->SetPivot({0.5f, 0.5f});
  turned->SetAnchoredPosition({200, 400});
  turned->GetTransform()->SetLocalEulerAngles({0, 0, 90});
  // Turned a quarter counter-clockwise, its x axis points up the screen.
  auto local = turned->ScreenPointToLocalPoint({200, 430}, nullptr);
  ASSERT_TRUE(local);
  EXPECT_NEAR(local->x, 30, kTolerance);
  EXPECT_NEAR(local->y, 0, kTolerance);
  EXPECT_TRUE(turned->ContainsScreenPoint({200, 445}, nullptr));
  EXPECT_FALSE(turned->ContainsScreenPoint({230, 400}, nullptr));  // 30 along its 40-unit-high side

  // A camera canvas: 8 world units over 800 pixels, a canvas unit per pixel.
  auto* cameraObject = GameObject::Create("Camera");
  cameraObject->GetTransform()->SetPosition({3, 1, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetOrthographicSize(4);
  Canvas* world = MakeCanvas("World Canvas");
  world->SetRenderMode(RenderMode::ScreenSpaceCamera);
  world->SetWorldCamera(camera);
  world->SetPlaneDistance(10);
  RectTransform* box = MakeRect("box", world->GetTransform(), {300, 500}, {50, 50});
  Canvas::ForceUpdateCanvases();
  const Vector3 centre = world->GetTransform()->Position();
  EXPECT_NEAR(centre.x, 3, kTolerance);
  EXPECT_NEAR(centre.y, 1, kTolerance);
  EXPECT_NEAR(centre.z, 0, kTolerance);
  local = box->ScreenPointToLocalPoint({310, 520}, camera);
  ASSERT_TRUE(local);
  EXPECT_NEAR(local->x, 10, 0.01f);
  EXPECT_NEAR(local->y, 20, 0.01f);
  EXPECT_TRUE(box->ContainsScreenPoint({349, 549}, camera));
  EXPECT_FALSE(box->ContainsScreenPoint({351, 520}, camera));
}

// A root canvas hung under a moved and scaled object (a stage's dialogue box) still covers the screen
// exactly, and keeps covering it when the object is scaled again.
TEST_F(UiRectTransformTest, ARootCanvasUnderAScaledObjectStillCoversTheScreen) {
  GameObject* holder = GameObject::Create("stage");
  holder->GetTransform()->SetPosition({3, -2, 0});
  holder->GetTransform()->SetLocalScale({0.8f, 0.8f, 1});
  Canvas* hung = Canvas::CreateOverlay("box", {200, 400});
  hung->GetTransform()->SetParent(holder->GetTransform(), false);
  auto* band = CreateUiObject("band", hung->GetTransform())->GetComponent<RectTransform>();
  band->SetAnchorMin({0, 0.5f});
  band->SetAnchorMax({1, 0.75f});
  band->SetSizeDelta({0, 0});
  for (const float scale : {0.8f, 1.3f}) {
    SCOPED_TRACE(scale);
    holder->GetTransform()->SetLocalScale({scale, scale, 1});
    Canvas::ForceUpdateCanvases();
    const auto corners = band->GetWorldCorners();
    ExpectNear(corners[0], {0, kHeight * 0.5f}, "lower left");
    ExpectNear(corners[2], {kWidth, kHeight * 0.75f}, "upper right");
  }
}

}  // namespace
}  // namespace engine
