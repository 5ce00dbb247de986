// A frame stored trimmed to its inked part (packed among other frames) draws as the same frame stored
// whole: the same world box and the same texels on the same pixels, stretched, mirrored or across the
// screen's edge.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/sprite_sheet.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

constexpr int kFrameWidth = 40, kFrameHeight = 50;
// The inked part of the frame, from its top left, and the stored region around it with one clear texel.
constexpr int kInkX = 12, kInkY = 10, kInkWidth = 16, kInkHeight = 30;
constexpr int kRegionX = kInkX - 1, kRegionY = kInkY - 1, kRegionWidth = kInkWidth + 2,
              kRegionHeight = kInkHeight + 2;
// Where the trimmed atlas stores the region, among opaque texels of other frames.
constexpr int kAtX = 3, kAtY = 2, kAtlasWidth = kRegionWidth + 7, kAtlasHeight = kRegionHeight + 5;
constexpr Color32 kNeighbour{255, 0, 0, 255};

// Every inked texel differs from its neighbours, some half transparent, so a texel sampled off by one
// shows.
Color32 Ink(int x, int y) {
  return {static_cast<uint8_t>(40 + x * 13), static_cast<uint8_t>(30 + y * 7), static_cast<uint8_t>(x * y),
          static_cast<uint8_t>((x + y) % 3 == 0 ? 128 : 255)};
}

// Writes a texel counted from the top left, as atlases count.
void Put(Texture2D& texture, int x, int y, Color32 color) {
  texture.SetPixel32(x, texture.Height() - 1 - y, color);
}

class TrimmedFrameTest : public RenderTest {
 protected:
  TrimmedFrameTest() {
    auto whole = std::make_unique<Texture2D>(kFrameWidth, kFrameHeight);
    auto packed = std::make_unique<Texture2D>(kAtlasWidth, kAtlasHeight);
    for (int y = 0; y < kAtlasHeight; ++y)
      for (int x = 0; x < kAtlasWidth; ++x) Put(*packed, x, y, kNeighbour);
    for (int y = 0; y < kRegionHeight; ++y)
      for (int x = 0; x < kRegionWidth; ++x) Put(*packed, kAtX + x, kAtY + y, {});
    for (int y = 0; y < kInkHeight; ++y)
      for (int x = 0; x < kInkWidth; ++x) {
        Put(*whole, kInkX + x, kInkY + y, Ink(x, y));
        Put(*packed, kAtX + 1 + x, kAtY + 1 + y, Ink(x, y));
      }
    whole->Apply();
    packed->Apply();
    wholeSheet_ = Sheet("<SubTexture name=\"pose0000\" x=\"0\" y=\"0\" width=\"40\" height=\"50\"/>",
                        Keep(std::move(whole)));
    trimmedSheet_ =
        Sheet("<SubTexture name=\"pose0000\" x=\"" + std::to_string(kAtX) + "\" y=\"" + std::to_string(kAtY) +
                  "\" width=\"" + std::to_string(kRegionWidth) + "\" height=\"" +
                  std::to_string(kRegionHeight) + "\" frameX=\"" + std::to_string(-kRegionX) +
                  "\" frameY=\"" + std::to_string(-kRegionY) + "\" frameWidth=\"40\" frameHeight=\"50\"/>",
              Keep(std::move(packed)));
    MakeCamera();
  }

  SpriteSheet* Sheet(const std::string& entry, Texture2D* texture) {
    Result<std::unique_ptr<SpriteSheet>> sheet =
        SpriteSheet::FromXml("<TextureAtlas>" + entry + "</TextureAtlas>", texture);
    EXPECT_TRUE(sheet.Ok()) << sheet.ErrorMessage();
    return sheet.Ok() ? Keep(std::move(sheet).Value()) : nullptr;
  }

  SpriteSheet* wholeSheet_ = nullptr;
  SpriteSheet* trimmedSheet_ = nullptr;
};

struct Placement {
  const char* what;
  Vector3 position, scale;
  bool flipX, flipY;
};

TEST_F(TrimmedFrameTest, DrawsAndMeasuresAsTheWholeFrame) {
  ASSERT_TRUE(wholeSheet_ && trimmedSheet_);
  Sprite* whole = wholeSheet_->Find("pose0000");
  Sprite* trimmed = trimmedSheet_->Find("pose0000");
  ASSERT_TRUE(trimmed->Trim());
  EXPECT_FALSE(whole->Trim());
  EXPECT_EQ(trimmed->TextureRect().width, kRegionWidth) << "only the inked part is stored";

  const Placement placements[] = {
      {"texel for pixel", {0.013f, -0.31f, 0}, {1, 1, 1}, false, false},
      {"mirrored texel for pixel", {0.2f, 0.4f, 0}, {1, 1, 1}, true, false},
      {"stretched unevenly", {0.07f, 0.12f, 0}, {1.37f, 0.83f, 1}, false, false},
      {"stretched and mirrored", {-0.11f, 0.5f, 0}, {2.6f, 2.6f, 1}, true, false},
      {"shrunk and turned over", {0.3f, -1.1f, 0}, {0.7f, 1.9f, 1}, true, true},
      {"across the screen's corner", {-0.85f, 1.75f, 0}, {3.1f, 2.2f, 1}, false, false},
      {"mirrored across the edge", {0.95f, -1.6f, 0}, {2.3f, 1.45f, 1}, true, false},
  };
  for (const Placement& p : placements) {
    SCOPED_TRACE(p.what);
    const auto placed = [&p](SpriteRenderer& drawn) {
      drawn.GetTransform()->SetLocalScale(p.scale);
      drawn.SetFlipX(p.flipX);
      drawn.SetFlipY(p.flipY);
    };
    const Alone asWhole = DrawAlone(whole, p.position, placed),
                asTrimmed = DrawAlone(trimmed, p.position, placed);
    EXPECT_TRUE(SameBounds(asTrimmed.bounds, asWhole.bounds));
    const Image frames[2] = {asWhole.frame, asTrimmed.frame};
    ASSERT_EQ(frames[1].width, frames[0].width);
    // Neighbouring texels differ by 7 steps or more, so a step of blending that rounds the other way
    // (SDL's stretching blitter against a blend of the sampled part) cannot hide a texel sampled wrong.
    int differing = 0, inked = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Color32 a = PixelAt(frames[0], x, y), b = PixelAt(frames[1], x, y);
        const ::testing::AssertionResult near = Near(b, a, 1);
        if (!near && differing++ < 3) ADD_FAILURE() << "at " << x << "," << y << ": " << near.message();
        inked += a.r != kBackground.r || a.g != kBackground.g || a.b != kBackground.b;
      }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 100) << "the frame is on screen";
  }
}

}  // namespace
}  // namespace engine::testing
