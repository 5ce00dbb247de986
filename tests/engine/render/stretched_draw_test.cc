#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/image/image.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "tests/support/sdl_reference_draw.h"

namespace engine {
namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 90;
constexpr uint8_t kBackground[4] = {20, 90, 160, 255};

// Every texel differs from its neighbours and a third are half clear, so a texel sampled one step off or a
// blend rounded another way changes the picture.
Image Pattern(int w, int h) {
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image.At(x, y);
      p[0] = static_cast<uint8_t>(x * 37 + y * 11);
      p[1] = static_cast<uint8_t>(x * 5 + y * 53);
      p[2] = static_cast<uint8_t>(x * y + 7);
      p[3] = (x + y) % 3 == 0 ? 128 : 255;
    }
  return image;
}

// A draw given as SDL takes it: rectangles from the top left.
struct Case {
  std::string name;
  int textureW, textureH;
  SDL_Rect src;  // w 0: the whole texture
  SDL_Rect dst;
  Color32 tint{255, 255, 255, 255};
  SDL_Rect clip{};  // w 0: none
  // w 0: the texture is the whole picture; else it holds only this part of it (a set text's ink), the
  // rest being clear, and the draw's source is the whole picture around it.
  SDL_Rect inked{};
  bool flipX = false;
};

// The picture SDL is given: the pattern, clear outside the inked part.
Image Whole(const Case& c) {
  Image image = Pattern(c.textureW, c.textureH);
  if (!c.inked.w) return image;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const SDL_Point p{x, y};
      if (!SDL_PointInRect(&p, &c.inked)) std::fill_n(image.At(x, y), 4, 0);
    }
  return image;
}

// What SDL's own software renderer draws for the case (a scratch surface of the whole destination).
Image DrawnBySdl(const Case& c, const Image& picture) {
  testing::SdlShot shot{c.dst, c.src, c.flipX, 0, c.clip, c.tint};
  shot.turningDraw = true;
  return testing::DrawnBySdl(picture, shot, kWidth, kHeight,
                             Color32{kBackground[0], kBackground[1], kBackground[2], kBackground[3]});
}

Image DrawnByDevice(const Case& c, const Image& picture) {
  auto device = RenderDevice::CreateSoftware();
  RenderTexture target(kWidth, kHeight, 0);
  device->SetTarget(&target);
  device->Clear(ToColor(Color32{kBackground[0], kBackground[1], kBackground[2], kBackground[3]}));
  const SDL_Rect inked = c.inked.w ? c.inked : SDL_Rect{0, 0, c.textureW, c.textureH};
  Image part(inked.w, inked.h);
  for (int y = 0; y < inked.h; ++y) std::copy_n(picture.At(inked.x, inked.y + y), inked.w * 4, part.At(0, y));
  auto texture = Texture2D::FromImage(std::move(part));
  DrawItem item;
  item.texture = texture.get();
  item.flipX = c.flipX;
  // The device counts from the lower left, in the texels of the inked part.
  const SDL_Rect src = c.src.w ? c.src : SDL_Rect{0, 0, c.textureW, c.textureH};
  if (c.inked.w || c.src.w)
    item.source = Rect(src.x - inked.x, inked.y + inked.h - src.y - src.h, src.w, src.h);
  item.dest = Rect(c.dst.x, kHeight - c.dst.y - c.dst.h, c.dst.w, c.dst.h);
  item.color = ToColor(c.tint);
  if (c.clip.w) item.clip = Rect(c.clip.x, kHeight - c.clip.y - c.clip.h, c.clip.w, c.clip.h);
  device->Draw(item);
  Image out = device->Read(Rect(0, 0, kWidth, kHeight));
  device->SetTarget(nullptr);
  return out;
}

// An item that crosses the target's edge while stretched is sampled for the part shown only, and a texture
// that holds only the inked part of its picture is drawn where that part sits: either must give the pixels
// SDL draws for the whole picture, whatever the ratio, the edge crossed, the clip or the tint. (A part
// stretched inside the target is tinted here: SDL blends an untinted stretch with a blitter of its own,
// which can round a channel one step the other way.)
TEST(StretchedDrawTest, ADrawCrossingTheEdgeGivesSdlsPixels) {
  const Case cases[] = {
      {"larger, crossing every edge", 50, 40, {}, {-37, -23, 197, 141}},
      {"larger, crossing the left edge", 50, 40, {}, {-13, 10, 71, 53}},
      {"larger, crossing the bottom edge", 64, 64, {}, {30, 40, 37, 203}},
      {"smaller, crossing the right edge", 50, 40, {}, {100, 20, 33, 29}},
      {"shrunk one way, grown the other, crossing the top", 50, 40, {}, {10, -17, 31, 77}},
      {"a part of the texture", 50, 40, {7, 5, 31, 22}, {-9, 30, 93, 47}},
      {"tinted and half clear", 50, 40, {}, {-20, -5, 150, 101}, {200, 120, 90, 170}},
      {"inside a clip", 50, 40, {}, {-20, -5, 150, 101}, {255, 255, 255, 255}, {15, 12, 60, 40}},
      {"more rows than one band", 30, 20, {}, {-4, -70, 60, 230}},
      {"an inked part at its size", 60, 30, {}, {20, 15, 60, 30}, {255, 255, 255, 255}, {}, {9, 4, 31, 17}},
      {"an inked part at its size, mirrored",
       60,
       30,
       {},
       {20, 15, 60, 30},
       {255, 255, 255, 255},
       {},
       {9, 4, 31, 17},
       true},
      {"mirrored, larger, crossing every edge",
       50,
       40,
       {},
       {-37, -23, 197, 141},
       {255, 255, 255, 255},
       {},
       {},
       true},
      {"mirrored, shrunk one way and grown the other, inside",
       50,
       40,
       {},
       {10, 17, 31, 67},
       {255, 255, 255, 255},
       {},
       {},
       true},
      {"mirrored, a part of the texture, tinted across the left edge",
       50,
       40,
       {7, 5, 31, 22},
       {-9, 30, 93, 47},
       {200, 120, 90, 170},
       {},
       {},
       true},
      {"mirrored inside a clip",
       50,
       40,
       {},
       {-20, -5, 150, 101},
       {255, 255, 255, 255},
       {15, 12, 60, 40},
       {},
       true},
      {"mirrored at its size, crossing the right edge",
       50,
       40,
       {},
       {90, 20, 50, 40},
       {255, 255, 255, 255},
       {},
       {},
       true},
      {"mirrored at its size, tinted and half clear, inside",
       50,
       40,
       {},
       {30, 25, 50, 40},
       {200, 120, 90, 170},
       {},
       {},
       true},
      {"mirrored at its size, a part of the texture across the top",
       50,
       40,
       {7, 5, 31, 22},
       {12, -9, 31, 22},
       {255, 255, 255, 255},
       {},
       {},
       true},
      {"an inked part stretched", 60, 30, {}, {7, 11, 67, 31}, {230, 210, 250, 240}, {}, {9, 4, 31, 17}},
      {"an inked part stretched across the edge",
       60,
       30,
       {},
       {-10, 70, 97, 41},
       {255, 255, 255, 255},
       {},
       {9, 4, 31, 17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Image picture = Whole(c);
    const Image expected = DrawnBySdl(c, picture);
    const Image drawn = DrawnByDevice(c, picture);
    ASSERT_EQ(drawn.pixels.size(), expected.pixels.size());
    int differing = 0;
    for (size_t i = 0; i < drawn.pixels.size(); ++i) differing += drawn.pixels[i] != expected.pixels[i];
    EXPECT_EQ(differing, 0);
    EXPECT_NE(drawn.pixels, DrawnBySdl({c.name, 1, 1, {}, {0, 0, 1, 1}}, Pattern(1, 1)).pixels)
        << "the case draws something";
  }
}

// A clip only cuts: the inked part of a text scrolled under a list's edge keeps its pixels where they
// show, where SDL's own clipped stretch would sample it anew (its glyphs would jump a row as it moves).
TEST(StretchedDrawTest, AClipCutsAStretchedInkedPartWithoutMovingIt) {
  const Case whole{"whole", 60, 30, {}, {7, 11, 67, 31}, {255, 255, 255, 255}, {}, {9, 4, 31, 17}};
  Case clipped = whole;
  clipped.clip = {10, 20, 50, 15};
  const Image picture = Whole(whole);
  const Image open = DrawnByDevice(whole, picture), cut = DrawnByDevice(clipped, picture);
  int inside = 0, wrong = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const SDL_Point p{x, y};
      const bool shown = SDL_PointInRect(&p, &clipped.clip);
      const uint8_t* expected = shown ? open.At(x, y) : kBackground;
      inside += shown && !std::equal(open.At(x, y), open.At(x, y) + 4, kBackground);
      wrong += !std::equal(expected, expected + 4, cut.At(x, y));
    }
  EXPECT_GT(inside, 100) << "the clip shows some of the text";
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace engine
