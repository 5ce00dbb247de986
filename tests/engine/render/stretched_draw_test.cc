#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/image/image.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"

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
};

// What SDL's own software renderer draws for the case (a scratch surface of the whole destination).
Image DrawnBySdl(const Case& c, const Image& picture) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_SetRenderDrawColor(renderer, kBackground[0], kBackground[1], kBackground[2], kBackground[3]);
  SDL_RenderClear(renderer);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, c.textureW, c.textureH);
  SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), c.textureW * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
  SDL_SetTextureAlphaMod(texture, c.tint.a);
  if (c.clip.w) SDL_RenderSetClipRect(renderer, &c.clip);
  SDL_RenderCopy(renderer, texture, c.src.w ? &c.src : nullptr, &c.dst);
  Image out(kWidth, kHeight);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), kWidth * 4);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return out;
}

Image DrawnByDevice(const Case& c, const Image& picture) {
  auto device = RenderDevice::CreateSoftware();
  RenderTexture target(kWidth, kHeight, 0);
  device->SetTarget(&target);
  device->Clear(ToColor(Color32{kBackground[0], kBackground[1], kBackground[2], kBackground[3]}));
  auto texture = Texture2D::FromImage(picture);
  DrawItem item;
  item.texture = texture.get();
  // The device counts from the lower left.
  if (c.src.w) item.source = Rect(c.src.x, c.textureH - c.src.y - c.src.h, c.src.w, c.src.h);
  item.dest = Rect(c.dst.x, kHeight - c.dst.y - c.dst.h, c.dst.w, c.dst.h);
  item.color = ToColor(c.tint);
  if (c.clip.w) item.clip = Rect(c.clip.x, kHeight - c.clip.y - c.clip.h, c.clip.w, c.clip.h);
  device->Draw(item);
  Image out = device->Read(Rect(0, 0, kWidth, kHeight));
  device->SetTarget(nullptr);
  return out;
}

// Counted in the device's terms: an item that crosses the target's edge while stretched is sampled for the
// part shown only, and must give SDL's pixels exactly, whatever the ratio, the edge crossed or the tint.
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Image picture = Pattern(c.textureW, c.textureH);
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

}  // namespace
}  // namespace engine
