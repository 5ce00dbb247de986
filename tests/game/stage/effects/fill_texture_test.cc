/*
 * Tests FillTexture, which hides a picture behind a transparent working copy and gives back its
 * opacity where a brush passes. Tests either call PaintAt with pixel coordinates or send touches
 * through the input state and the cameras. They then read the copy's alpha, IsRevealed, or the
 * trigger count kept by logic. At 10 pixels per unit, the default picture's centre, world (0, 0),
 * is pixel (20, 12.5), and the expected pixels in the touch tests follow from that.
 */
#include "game/stage/effects/fill_texture.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/image/image_codec.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "tests/game/ui/layout/sprite_brush_fixture.h"

namespace tapline {
namespace {

// A fully opaque 40 × 25 picture (4 × 2.5 units) unless said otherwise.
class FillTextureTest : public testing::SpriteBrushTest {
 protected:
  FillTexture* Picture(
      int width = 40, int height = 25,
      const std::function<float(int, int)>& alpha = [](int, int) { return 1.0f; }) {
    return Place<FillTexture>(width, height, alpha);
  }
  // Counts the working copy's pixels with any opacity. Source pixels that are fully clear never
  // add to it, even after a stroke.
  static int Shown(const FillTexture* fill) {
    int shown = 0;
    const engine::Texture2D* paint = fill->PaintTexture();
    for (int y = 0; y < paint->Height(); ++y)
      for (int x = 0; x < paint->Width(); ++x) shown += paint->GetPixel32(x, y).a > 0 ? 1 : 0;
    return shown;
  }
};

TEST_F(FillTextureTest, StartShowsATransparentCopyAndStrokesGiveBackTheSourceAlpha) {
  FillTexture* fill = Picture(40, 25, [](int x, int) { return x < 20 ? 0.5f : 1.0f; });
  const engine::Sprite* shown = fill->GetComponent<engine::SpriteRenderer>()->GetSprite();
  ASSERT_NE(shown, sprite.get());
  EXPECT_EQ(shown->GetTexture(), fill->PaintTexture());
  EXPECT_EQ(shown->PixelsPerUnit(), 10);
  EXPECT_EQ(shown->Pivot().x, 20);
  EXPECT_EQ(shown->Pivot().y, 12.5f);
  EXPECT_EQ(Shown(fill), 0);
  EXPECT_EQ(fill->PaintTexture()->GetPixel32(3, 3).r, 255) << "colours stay";

  // Radius 0 paints a single pixel, so each stroke below can be checked on its own.
  fill->brushRadius = 0;
  fill->PaintAt(5, 5);
  fill->PaintAt(30, 5);
  EXPECT_EQ(fill->PaintTexture()->GetPixel32(5, 5).a, 128);
  EXPECT_EQ(fill->PaintTexture()->GetPixel32(30, 5).a, 255);
  EXPECT_EQ(texture->GetPixel32(5, 5).a, 128) << "the sprite's own texture is untouched";
  EXPECT_EQ(Shown(fill), 2);
}

// A picture read from its file is not held decoded beside the working copy once it is read: its file
// still holds its pixels, and the strokes give back the file's opacity.
TEST_F(FillTextureTest, APictureFromItsFileIsNotHeldDecodedBesideTheCopy) {
  engine::Image image(20, 10);  // clear on the left, half opaque orange on the right
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      uint8_t* p = image.At(x, y);
      p[0] = 255;
      // Blue is left at its initial 0, which the colour expected at the end counts on.
      p[1] = 128;
      p[3] = x < 10 ? 0 : 128;
    }
  texture = std::move(engine::Texture2D::FromEncoded(engine::EncodePng(image).Value())).Value();
  sprite = engine::Sprite::Create(texture.get(), {0, 0, 20, 10}, {0.5f, 0.5f}, 10);
  auto* go = engine::GameObject::Create("picture");
  go->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite.get());
  auto* fill = go->AddComponent<FillTexture>();
  Step();
  ASSERT_NE(fill->PaintTexture(), nullptr);
  EXPECT_FALSE(texture->IsDecoded());
  // A source pixel with zero alpha counts as revealed from the start; the half-opaque one at (15,
  // 3) has to be painted first.
  EXPECT_TRUE(fill->IsRevealed(3, 3)) << "nothing to show there";
  EXPECT_FALSE(fill->IsRevealed(15, 3));
  fill->brushRadius = 0;
  fill->PaintAt(15, 3);
  EXPECT_EQ(fill->PaintTexture()->GetPixel32(15, 3), (engine::Color32{255, 128, 0, 128}));
  EXPECT_TRUE(fill->IsRevealed(15, 3));
}

// Brush sizes, edges and pictures with nothing to show; the picture is fully opaque unless said.
TEST_F(FillTextureTest, TheBrushRevealsItsCircleInsideThePicture) {
  struct Row {
    int radius, x, y, revealed;
  };
  // Radius 3 covers the 29 pixels with dx² + dy² <= 9. Radius 2 in a corner keeps a quarter of its
  // circle, 6 pixels, and a centre one pixel outside still reaches (0, 5). The square of 1 << 30
  // does not fit a 32-bit int, so the last row, which must reveal all 40 × 25 = 1000 pixels, fails
  // if the distance test overflows.
  for (const Row row : {Row{0, 20, 12, 1}, Row{-1, 20, 12, 0}, Row{3, 20, 12, 29}, Row{2, 0, 0, 6},
                        Row{2, 39, 24, 6}, Row{1, -1, 5, 1}, Row{1, 45, 5, 0}, Row{1 << 30, 3, 3, 1000}}) {
    SCOPED_TRACE(::testing::Message() << row.radius << " at " << row.x << "," << row.y);
    FillTexture* fill = Picture();
    fill->brushRadius = row.radius;
    fill->PaintAt(row.x, row.y);
    EXPECT_EQ(Shown(fill), row.revealed);
    engine::Destroy(fill->GetGameObject());
  }
  FillTexture* empty = Picture(8, 8, [](int, int) { return 0.0f; });
  const uint64_t revision = empty->PaintTexture()->Revision();
  empty->brushRadius = 20;
  // Any share of revealed pixels is above -1, so only the lack of newly revealed pixels can hold
  // the trigger back.
  empty->fillThreshold = -1;
  empty->PaintAt(4, 4);
  EXPECT_EQ(empty->PaintTexture()->Revision(), revision) << "nothing to show: no upload";
  EXPECT_EQ(logic->count, 0) << "and no trigger";
  EXPECT_TRUE(empty->IsRevealed(4, 4)) << "nothing to show counts as shown";
}

TEST_F(FillTextureTest, APictureWhosePixelsCannotBeReadIsLeftAsItIs) {
  engine::LogCapture log;
  // The last argument makes the texture unreadable. Without a working copy the sprite stays in
  // place, and both PaintAt and a touch must pass without effect.
  auto* fill = Place<FillTexture>(
      8, 8, [](int, int) { return 1.0f; }, false);
  EXPECT_TRUE(log.Contains("refuses pixel access", engine::LogLevel::kError));
  EXPECT_EQ(fill->PaintTexture(), nullptr);
  EXPECT_EQ(fill->GetComponent<engine::SpriteRenderer>()->GetSprite(), sprite.get());
  fill->PaintAt(4, 4);
  Hold({0, 0});
  EXPECT_EQ(logic->count, 0);
}

TEST_F(FillTextureTest, TheTriggerFiresPastTheThresholdOnEveryRevealingStroke) {
  struct Row {
    float threshold;
    int firstFiringPixel;  // 1-based; 0: never within the 100 pixels
  };
  // The revealed share must be above the threshold, not equal to it: with 100 pixels, 90 give
  // exactly 0.9 and the 91st fires first. A share can't pass 1, so thresholds of 1 and 1.5 never
  // fire.
  for (const Row row : {Row{0.9f, 91}, Row{0.5f, 51}, Row{1, 0}, Row{1.5f, 0}, Row{-0.1f, 1}}) {
    SCOPED_TRACE(row.threshold);
    FillTexture* fill = Picture(10, 10);
    fill->fillThreshold = row.threshold;
    fill->brushRadius = 0;
    for (int i = 0; i < 100; ++i) {
      fill->PaintAt(i % 10, i / 10);
      // From the first firing on, each new pixel adds one: for 0.9 the count is 1 after pixel 91
      // and 10 after pixel 100. The expectation restarts at 0 in each row, so it relies on Picture
      // beginning a new count.
      const int expected =
          row.firstFiringPixel == 0 || i + 1 < row.firstFiringPixel ? 0 : i + 2 - row.firstFiringPixel;
      ASSERT_EQ(logic->count, expected) << "after pixel " << i + 1;
    }
    const int fired = logic->count;
    fill->PaintAt(5, 5);
    EXPECT_EQ(logic->count, fired) << "a stroke that reveals nothing fires nothing";
    engine::Destroy(fill->GetGameObject());
  }
}

TEST_F(FillTextureTest, TouchesPaintOnlyOnThePictureAndTheMarkerFollowsThemAll) {
  FillTexture* fill = Picture();
  fill->brushRadius = 0;
  auto* marker = engine::GameObject::Create("marker")->GetTransform();
  fill->circleTransform = marker;
  Hold({0, 0});  // pixel (20, 12.5): the half goes to the even 12
  EXPECT_TRUE(fill->IsRevealed(20, 12));
  EXPECT_FALSE(fill->IsRevealed(20, 13));

  // One unit right and a quarter up are 10 and 2.5 pixels, which takes (20, 12.5) to (30, 15).
  fill->offsetTouch = {1, 0.25f, 7};
  Hold({0, 0});
  EXPECT_TRUE(fill->IsRevealed(30, 15)) << "the offset moves the hit point, its z is not used";
  EXPECT_NEAR(marker->Position().x, 0, 1e-3f) << "the marker stays at the touch";
  fill->offsetTouch = {};

  auto* cover = engine::GameObject::Create("cover");
  // Centred on pixel 35 and nearer the camera than the picture, so the touch meets this box first.
  cover->GetTransform()->SetPosition({1.5f, 0, -1});
  cover->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
  Hold({1.5f, 0});
  EXPECT_FALSE(fill->IsRevealed(35, 12)) << "another collider in front takes the touch";
  EXPECT_NEAR(marker->Position().x, 1.5f, 1e-3f);

  // The picture reaches only 2 units sideways and 1.25 up. The marker still goes there, while the
  // count of 2 shows that just the first two touches painted.
  Hold({3, 2});  // off the picture
  EXPECT_NEAR(marker->Position().x, 3, 1e-3f);
  EXPECT_NEAR(marker->Position().y, 2, 1e-3f);
  EXPECT_EQ(Shown(fill), 2);

  engine::InputState& input = engine::Input::State();
  // The mouse button is released first, so the touch that begins and ends within one frame is the
  // only input.
  input.PushMouseButtonUp(0);
  input.PushPointerDown(1, ScreenOf({-1, 0}));
  input.PushPointerUp(1, ScreenOf({-1, 0}));
  Step();
  EXPECT_FALSE(fill->IsRevealed(10, 12)) << "a first touch in its ended phase";

  // The mouse must not produce a touch of its own here. The touch points at pixel 10 and the mouse
  // at pixel 30, so the painted pixel tells which position was used.
  input.SetMouseAsTouch(false);
  input.PushPointerDown(2, ScreenOf({-1, 0}));
  input.PushMouseMove(ScreenOf({1, 0}));
  input.PushMouseButtonDown(0);
  Step();
  EXPECT_TRUE(fill->IsRevealed(10, 12)) << "button held with a touch: the touch's position";
  EXPECT_FALSE(fill->IsRevealed(30, 12));
}

TEST_F(FillTextureTest, OnTheMapLayerTheStageCameraConvertsTheTouchWhenThereIsOne) {
  engine::Layers::Define(8, "Map");
  for (const bool withMapCamera : {false, true}) {
    SCOPED_TRACE(withMapCamera);
    // The stage camera looks 2 units further right, so the same screen point lands 2 units right.
    engine::Camera* stage = withMapCamera ? MakeCamera("MapCamera", {2, 0, -10}) : nullptr;
    FillTexture* fill = Picture();
    fill->brushRadius = 0;
    fill->GetGameObject()->SetLayer(8);
    // World x = -1 is pixel 10 through the main camera. The stage camera sees the same screen
    // point at x = 1, which is pixel 30.
    Hold({-1, 0});
    EXPECT_EQ(fill->IsRevealed(10, 12), !withMapCamera);
    EXPECT_EQ(fill->IsRevealed(30, 12), withMapCamera);
    // Releasing the button and stepping keeps this round's touch from painting the next picture;
    // the step after the destruction lets the old objects go first.
    engine::Input::State().PushMouseButtonUp(0);
    Step();
    engine::Destroy(fill->GetGameObject());
    if (stage) engine::Destroy(stage->GetGameObject());
    Step();
  }
}

}  // namespace
}  // namespace tapline
