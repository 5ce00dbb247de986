// A picture kept as one tile and drawn as a row of tiles (every other one mirrored, for a picture kept as
// its left half) draws as the whole row stored as one picture: the same world box, the same texels on the
// same pixels, and one device copy of the tile only.
#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

constexpr int kTileWidth = 25, kTileHeight = 30;

// Every texel differs from its neighbours, some half transparent, so a texel sampled off by one shows.
Color32 Texel(int x, int y) {
  return {static_cast<uint8_t>(30 + x * 9), static_cast<uint8_t>(20 + y * 7),
          static_cast<uint8_t>(x * y % 200), static_cast<uint8_t>((x + y) % 3 == 0 ? 128 : 255)};
}

struct Row {
  const char* what;
  int tiles;
  bool mirror;
  int drawnTiles;  // what a count below one draws
};

struct Placement {
  const char* what;
  Vector3 position, scale;
  bool flipX;
  bool texelForPixel;  // else shrunk or stretched: each tile's edges round on their own
};

class TiledSpriteTest : public RenderTest {
 protected:
  TiledSpriteTest() { MakeCamera(); }

  Texture2D* Picture(int tiles, bool mirror) {
    auto texture = std::make_unique<Texture2D>(kTileWidth * tiles, kTileHeight);
    for (int tile = 0; tile < tiles; ++tile)
      for (int y = 0; y < kTileHeight; ++y)
        for (int x = 0; x < kTileWidth; ++x)
          texture->SetPixel32(tile * kTileWidth + x, y,
                              Texel(mirror && tile % 2 == 1 ? kTileWidth - 1 - x : x, y));
    texture->Apply();
    return Keep(std::move(texture));
  }
};

TEST_F(TiledSpriteTest, DrawsAndMeasuresAsTheWholeRowStoredAsOnePicture) {
  const Row rows[] = {
      {"three tiles", 3, false, 3},
      {"two, the second mirrored", 2, true, 2},
      {"three, the middle mirrored", 3, true, 3},
      {"a count below one", 0, false, 1},
      {"a negative count", -4, true, 1},
  };
  const Placement placements[] = {
      {"texel for pixel", {0.013f, -0.31f, 0}, {1, 1, 1}, false, true},
      {"mirrored texel for pixel", {-0.213f, 0.4f, 0}, {1, 1, 1}, true, true},
      {"across the screen's edge", {0.9f, 1.6f, 0}, {1, 1, 1}, false, true},
      {"shrunk as a landscape screen draws the stage",
       {0.07f, 0.12f, 0},
       {0.5625f, 0.5625f, 1},
       false,
       false},
      {"stretched and mirrored", {-0.11f, 0.5f, 0}, {1.6f, 2.3f, 1}, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Sprite* tile = MakeSprite(Picture(1, false));
    Sprite* whole = MakeSprite(Picture(row.drawnTiles, row.mirror));
    for (const Placement& p : placements) {
      SCOPED_TRACE(p.what);
      const auto placed = [&p](SpriteRenderer& drawn) {
        drawn.GetTransform()->SetLocalScale(p.scale);
        drawn.SetFlipX(p.flipX);
      };
      const Alone asWhole = DrawAlone(whole, p.position, placed);
      const Alone asTiles = DrawAlone(tile, p.position, [&](SpriteRenderer& drawn) {
        placed(drawn);
        drawn.SetTiles(row.tiles);
        drawn.SetMirrorTiles(row.mirror);
      });
      EXPECT_TRUE(SameBounds(asTiles.bounds, asWhole.bounds));
      const Image frames[2] = {asWhole.frame, asTiles.frame};
      ASSERT_EQ(frames[1].width, frames[0].width);
      // Neighbouring texels differ by 7 steps or more. Shrunk or stretched, a tile's edges round to
      // whole pixels on their own, so a pixel may take the texel beside the one the whole row gives it.
      int differing = 0, inked = 0;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          // The screen shows the colour; the target's own alpha rounds unlike SDL's stretch.
          const auto shown = [&](int at) {
            Color32 c = PixelAt(frames[0], at, y);
            c.a = 255;
            return c;
          };
          Color32 got = PixelAt(frames[1], x, y);
          got.a = 255;
          const Color32 want = shown(x);
          bool near = Near(got, want, 1);
          for (int dx : {-1, 1})
            if (!p.texelForPixel && x + dx >= 0 && x + dx < kWidth)
              near = near || Near(got, shown(x + dx), 1);
          if (!near && differing++ < 3)
            ADD_FAILURE() << "at " << x << "," << y << ": " << Near(got, want, 1).message();
          inked += want.r != kBackground.r || want.g != kBackground.g || want.b != kBackground.b;
        }
      EXPECT_EQ(differing, 0);
      EXPECT_GT(inked, 100) << "the row is on screen";
    }
  }
}

TEST_F(TiledSpriteTest, HoldsOneTilesDeviceCopy) {
  SpriteRenderer* drawn = MakeSpriteObject("row", MakeSprite(Picture(1, false)), {0, 0, 0});
  drawn->SetTiles(6);
  drawn->SetMirrorTiles(true);
  Step();
  EXPECT_EQ(renderer().DevicePictureBytes(), static_cast<size_t>(kTileWidth * kTileHeight * 4));
}

}  // namespace
}  // namespace engine::testing
