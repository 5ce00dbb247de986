/*
 * Draws widgets into a captured frame and compares single pixels with the colours they should
 * have. Tests build a scene with the UiTest helpers, call Render, which steps the world and stores
 * the frame in frame_, then call ExpectPixels, which reads that stored frame; a change to a widget
 * reaches the checks after another Render. Points count from the lower left, as widget positions
 * do, so expected pixels follow from a widget's place and size.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/color32.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/test_colors.h"

namespace engine {
namespace {

using testing::kBlack;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;

struct Point {
  int x, y;
};

class UiRenderTest : public testing::UiTest {
 protected:
  // The frame's rows run from the top while tests count y from the bottom: in a frame 800 high, y
  // 150 is row 649.
  Color32 PixelAt(int x, int y) {
    const uint8_t* p = frame_.At(x, frame_.height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
  }
  void Render() {
    Step();
    frame_ = world_->Service<Renderer>().Capture();
  }
  // Allows each channel to be off by 2, which absorbs rounding in blending and tinting. Alpha is
  // not compared. The channels are widened to int for the message, as a stream would print bytes
  // as characters.
  void ExpectPixels(const std::vector<Point>& points, Color32 expected, const char* what) {
    for (const Point& p : points) {
      const Color32 got = PixelAt(p.x, p.y);
      EXPECT_TRUE(std::abs(got.r - expected.r) <= 2 && std::abs(got.g - expected.g) <= 2 &&
                  std::abs(got.b - expected.b) <= 2)
          << what << " at (" << p.x << ", " << p.y << "): " << int{got.r} << ", " << int{got.g} << ", "
          << int{got.b};
    }
  }

  Image frame_;
};

// One row of the fill table. The meaning of origin depends on the method: 0 is the bottom and 2
// the top for Radial360, while 1 is the right for Horizontal. The points in filled must be red and
// those in empty black.
struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  std::vector<Point> filled;
  std::vector<Point> empty;
};

// A red 100×100 image at (100, 100): its centre is (150, 150).
TEST_F(UiRenderTest, FilledImagesDrawTheirFilledPart) {
  // Some points sit close to the edge of the fill, to pin its angle as well as its side. Five
  // eighths is 225 degrees: (140, 110) lies about 194 degrees clockwise from the top and is
  // filled, (110, 140) about 256 and is empty. The half Radial90 ends on the diagonal from (100,
  // 100), with (130, 120) below it and (120, 130) above.
  const FillCase cases[] = {
      {"radial 360 from the top, clockwise, a quarter",
       FillMethod::Radial360,
       2,
       true,
       0.25f,
       {{175, 175}, {151, 195}, {195, 151}},
       {{125, 175}, {175, 125}, {125, 125}}},
      {"radial 360 from the top, clockwise, five eighths",
       FillMethod::Radial360,
       2,
       true,
       0.625f,
       {{160, 190}, {160, 110}, {140, 110}},
       {{110, 140}, {140, 190}}},
      {"radial 360 from the bottom, counter-clockwise, a quarter",
       FillMethod::Radial360,
       0,
       false,
       0.25f,
       {{175, 125}},
       {{125, 125}, {175, 175}, {125, 175}}},
      {"radial 90 about the lower left, counter-clockwise, half",
       FillMethod::Radial90,
       0,
       false,
       0.5f,
       {{190, 110}, {130, 120}},
       {{110, 190}, {120, 130}}},
      {"radial 180 about the bottom, clockwise, half",
       FillMethod::Radial180,
       0,
       true,
       0.5f,
       {{110, 110}, {140, 190}},
       {{160, 190}, {190, 110}}},
      {"horizontal from the right, 30%",
       FillMethod::Horizontal,
       1,
       true,
       0.3f,
       {{190, 150}, {172, 110}},
       {{160, 150}, {110, 150}}},
      {"vertical from the bottom, 10%", FillMethod::Vertical, 0, true, 0.1f, {{150, 105}}, {{150, 115}}},
  };
  // The image is shared by the cases, so each must set method, origin, direction and amount or it
  // would inherit them from the case before.
  UiImage* image = MakeImage("fill", Root(), {100, 100}, {100, 100}, ToColor(kRed));
  image->SetType(ImageType::Filled);
  for (const FillCase& c : cases) {
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    Render();
    ExpectPixels(c.filled, kRed, c.name);
    ExpectPixels(c.empty, kBlack, c.name);
  }
  image->SetFillAmount(0);
  Render();
  ExpectPixels({{150, 150}, {199, 199}}, kBlack, "empty fill");
}

TEST_F(UiRenderTest, FilledSpritesShowTheMatchingTexels) {
  // Left half blue, right half green: a half fill from the left shows only the blue, where it belongs.
  Sprite* halves = PaintedSprite(40, 20, [](int x, int) { return x < 20 ? kBlue : kGreen; });
  // Each texel covers 5 pixels, so blue ends at x 100, just where the half fill ends. Were the
  // whole sprite squeezed into the filled half, green would begin at x 50 and the check at x 95
  // would fail.
  UiImage* image = MakeImage("halves", Root(), {0, 0}, {200, 100});
  image->SetSprite(halves);
  image->SetType(ImageType::Filled);
  image->SetFillMethod(FillMethod::Horizontal);
  image->SetFillAmount(0.5f);
  Render();
  ExpectPixels({{10, 50}, {95, 50}}, kBlue, "left half");
  ExpectPixels({{105, 50}, {190, 50}}, kBlack, "right half");
}

TEST_F(UiRenderTest, SlicedImagesKeepTheirCorners) {
  // 30×30 texels: a 10-texel blue border round a green centre.
  Sprite* frame = PaintedSprite(
      30, 30, [](int x, int y) { return x < 10 || x >= 20 || y < 10 || y >= 20 ? kBlue : kGreen; });
  UiImage* image = MakeImage("panel", Root(), {200, 400}, {100, 60});
  image->SetSprite(frame);
  image->SetType(ImageType::Sliced);
  Render();
  ExpectPixels({{215, 430}}, kBlue, "without a border the sprite stretches whole");

  // With the border set, the corners stay 10 pixels wide and the centre takes x 210 to 290 and y
  // 410 to 450. The checks at 208 and 212 lie on either side of that edge.
  frame->SetBorder({10, 10, 10, 10});
  Render();
  ExpectPixels({{202, 402}, {208, 408}, {250, 405}, {205, 430}, {295, 455}, {292, 430}}, kBlue, "border");
  ExpectPixels({{212, 412}, {250, 430}, {288, 448}}, kGreen, "centre");
  ExpectPixels({{199, 430}, {301, 430}}, kBlack, "outside");

  image->SetFillCenter(false);
  Render();
  ExpectPixels({{250, 430}}, kBlack, "hollow centre");
  ExpectPixels({{250, 405}}, kBlue, "hollow border");

  // A simple image stretches the whole sprite instead.
  image->SetType(ImageType::Simple);
  Render();
  // This point lies in the centre that was hollow a moment ago; it is blue again because a simple
  // image ignores both the border and the fill centre setting.
  ExpectPixels({{215, 430}}, kBlue, "stretched border");
}

// At fractional places the nine pieces still meet: no pixel of the ground shows between them.
TEST_F(UiRenderTest, SlicedPiecesAtFractionalPlacesLeaveNoSeams) {
  Sprite* solid = PaintedSprite(30, 30, [](int, int) { return kBlue; });
  solid->SetBorder({10, 10, 10, 10});
  UiImage* image = MakeImage("panel", Root(), {200, 400}, {100, 60});
  image->SetSprite(solid);
  image->SetType(ImageType::Sliced);
  for (float shift : {0.2f, 0.37f, 0.5f, 0.63f, 0.81f}) {
    image->GetRectTransform()->SetAnchoredPosition({200 + shift, 400 + shift});
    image->GetRectTransform()->SetSizeDelta({100 + shift * 3, 60 + shift * 5});
    Render();
    // Row 430 crosses both upright seams and column 250 both level ones. The outermost pixels are
    // left out, since a fractional edge covers them in part; at shift 0.2 the panel starts at x
    // 200.2 and ends at 300.8.
    std::vector<Point> inside;
    for (int x = 203; x <= 298; ++x) inside.push_back({x, 430});
    for (int y = 403; y <= 458; ++y) inside.push_back({250, y});
    ExpectPixels(inside, kBlue, "every pixel across and down");
  }
}

TEST_F(UiRenderTest, CanvasOrderGroupsAndMasks) {
  Canvas* front = MakeCanvas("front", 1);
  MakeImage("green", Root(), {0, 0}, {100, 100}, ToColor(kGreen));
  UiImage* red = MakeImage("red", front->GetTransform(), {0, 0}, {100, 100}, ToColor(kRed));
  // A later sibling draws over an earlier one; a later canvas of a higher order over both.
  MakeImage("blue", Root(), {50, 0}, {100, 100}, ToColor(kBlue));
  RectTransform* clip = MakeRect("clip", Root(), {200, 200}, {50, 50});
  clip->GetGameObject()->AddComponent<RectMask2D>();
  // Reaches past the mask on every side, from 150 to 350, so the black points outside owe their
  // colour to the mask alone.
  MakeImage("clipped", clip->GetTransform(), {-50, -50}, {200, 200}, ToColor(kRed));
  Render();
  ExpectPixels({{25, 50}, {75, 50}}, kRed, "front canvas");
  ExpectPixels({{125, 50}}, kBlue, "later sibling");
  ExpectPixels({{225, 225}}, kRed, "inside the mask");
  ExpectPixels({{190, 225}, {260, 225}, {225, 260}}, kBlack, "outside the mask");

  red->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  front->SetSortingOrder(-1);
  Render();
  ExpectPixels({{25, 50}}, kGreen, "behind now");
  front->SetSortingOrder(1);
  Render();
  ExpectPixels({{25, 50}}, {128, 128, 0, 255}, "half-faded red over green");
}

TEST_F(UiRenderTest, CameraCanvasesDrawWithTheirCamerasSprites) {
  auto* cameraObject = GameObject::Create("Camera");
  cameraObject->GetTransform()->SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetOrthographicSize(4);
  camera->SetBackgroundColor(Color::Black());
  Canvas* world = MakeCanvas("World Canvas", 5);
  world->SetRenderMode(RenderMode::ScreenSpaceCamera);
  world->SetWorldCamera(camera);
  // The camera stands at z -10, so the canvas lies at z 0 with the sprites, and the sorting orders
  // 0, 5 and 10 decide what covers what.
  world->SetPlaneDistance(10);
  MakeImage("badge", world->GetTransform(), {0, 0}, {50, 50}, ToColor(kRed));
  // 100 pixels a unit, world (-2, -4) at the lower left. A sprite of order 10 covers the badge's right
  // half, one of order 0 its top half.
  Sprite* green = PaintedSprite(25, 50, [](int, int) { return kGreen; });
  Sprite* blue = PaintedSprite(50, 25, [](int, int) { return kBlue; });
  auto* over = GameObject::Create("over")->AddComponent<SpriteRenderer>();
  over->SetSprite(green);
  over->SetSortingOrder(10);
  over->GetTransform()->SetPosition({-2 + 0.375f, -4 + 0.25f, 0});
  auto* under = GameObject::Create("under")->AddComponent<SpriteRenderer>();
  under->SetSprite(blue);
  under->GetTransform()->SetPosition({-2 + 0.25f, -4 + 0.375f, 0});
  Render();
  ExpectPixels({{10, 10}}, kRed, "the badge over the order-0 sprite");
  ExpectPixels({{10, 45}}, kRed, "badge covers the low sprite");
  ExpectPixels({{45, 10}}, kGreen, "the order-10 sprite over the badge");
  ExpectPixels({{100, 100}}, kBlack, "background");
}

TEST_F(UiRenderTest, RawImagesShowTheirUvRect) {
  auto texture = std::make_unique<Texture2D>(4, 2);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 2; ++y) texture->SetPixel32(x, y, x < 2 ? kRed : kGreen);
  texture->Apply();
  auto* raw = MakeRect("raw", Root(), {0, 0}, {100, 50})->GetGameObject()->AddComponent<RawImage>();
  raw->SetTexture(texture.get());
  // Starts at half the width and takes half of it: texel columns 2 and 3, which are green.
  raw->SetUvRect({0.5f, 0, 0.5f, 1});
  Render();
  ExpectPixels({{5, 25}, {95, 25}}, kGreen, "right half of the texture over the whole rect");
}

// A picture that keeps its proportions fills the rect's height from the pivot (here the lower left) and
// leaves the rest clear.
TEST_F(UiRenderTest, RawImagesThatKeepTheirAspectStandAtThePivot) {
  auto texture = std::make_unique<Texture2D>(2, 2);
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) texture->SetPixel32(x, y, kRed);
  texture->Apply();
  auto* raw = MakeRect("raw", Root(), {0, 0}, {100, 50})->GetGameObject()->AddComponent<RawImage>();
  raw->SetTexture(texture.get());
  // The height limits the square picture to 50 by 50. About a centred pivot it would span x 25 to
  // 75, and the check at x 5 would fail.
  raw->SetPreserveAspect(true);
  Render();
  ExpectPixels({{5, 25}, {45, 25}}, kRed, "a 50 by 50 square at the left");
  ExpectPixels({{55, 25}, {95, 25}}, kBlack, "the rest of the rect clear");
}

}  // namespace
}  // namespace engine
