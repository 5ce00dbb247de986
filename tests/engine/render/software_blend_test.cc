// The device's own blended fill and blended stretch against SDL's software renderer drawing the same thing
// into a render target holding the same pixels: bit for bit, or the test fails.
#include "engine/render/software_blend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

std::string Describe(const SDL_Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
         std::to_string(r.h);
}
std::string Describe(const SDL_FRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
         std::to_string(r.h);
}
std::string Describe(Color32 c) {
  return std::to_string(c.r) + "/" + std::to_string(c.g) + "/" + std::to_string(c.b) + "/" +
         std::to_string(c.a);
}

// A render target of SDL's software renderer, as the device draws into, with pixels set and read back in
// ARGB8888.
class SdlTarget {
 public:
  SdlTarget(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    SDL_SetRenderTarget(renderer_, target_);
  }
  ~SdlTarget() {
    if (picture_) SDL_DestroyTexture(picture_);
    SDL_DestroyTexture(target_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SDL_Renderer* renderer() const { return renderer_; }

  void Set(const std::vector<uint32_t>& pixels) {
    SDL_UpdateTexture(target_, nullptr, pixels.data(), width_ * 4);
  }
  std::vector<uint32_t> Read() const {
    std::vector<uint32_t> pixels(static_cast<size_t>(width_) * height_);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width_ * 4);
    return pixels;
  }
  // A device picture: a streaming RGBA32 texture, blended; it replaces the last one.
  SDL_Texture* Picture(const Image& image) {
    if (picture_) SDL_DestroyTexture(picture_);
    SDL_Texture* picture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                             image.width, image.height);
    SDL_UpdateTexture(picture, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    picture_ = picture;
    return picture;
  }
  // The clip as SDL applies it: none (w 0), or cut to the target.
  void Clip(const SDL_Rect& clip) { SDL_RenderSetClipRect(renderer_, clip.w ? &clip : nullptr); }
  SDL_Rect Visible(const SDL_Rect& clip) const {
    const SDL_Rect whole{0, 0, width_, height_};
    SDL_Rect visible{};
    if (!clip.w) return whole;
    SDL_IntersectRect(&clip, &whole, &visible);
    return visible;
  }

 private:
  int width_, height_;
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  SDL_Texture* target_;
  SDL_Texture* picture_ = nullptr;
};

// The part of ARGB8888 pixels of a `width`-wide target as rows.
PixelRows RowsOf(std::vector<uint32_t>& pixels, int width, const SDL_Rect& part) {
  return {reinterpret_cast<uint8_t*>(pixels.data() + static_cast<size_t>(part.y) * width + part.x), part.w,
          part.h, static_cast<size_t>(width) * 4};
}

int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int count = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
  return count + static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

class Random {
 public:
  explicit Random(uint32_t seed) : engine_(seed) {}
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
  float Float(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(engine_); }
  uint32_t Pixel() { return static_cast<uint32_t>(engine_()); }
  // 0, 255 or between: each class of alpha.
  uint8_t Alpha() {
    const int kind = Int(0, 3);
    return kind == 0 ? 0 : kind == 1 ? 255 : kind == 2 ? static_cast<uint8_t>(Int(1, 254)) : 1;
  }
  Color32 Colour() {
    return {static_cast<uint8_t>(Int(0, 255)), static_cast<uint8_t>(Int(0, 255)),
            static_cast<uint8_t>(Int(0, 255)), Alpha()};
  }
  // Mostly none, else any colour and alpha mod.
  Color32 Tint() {
    if (Int(0, 2) == 0) return {255, 255, 255, 255};
    Color32 tint = Colour();
    if (Int(0, 1)) tint.a = 255;
    return tint;
  }
  std::vector<uint32_t> Pixels(int count) {
    std::vector<uint32_t> pixels(count);
    for (uint32_t& p : pixels) p = Pixel();
    return pixels;
  }
  // Texels of every alpha class, runs of opaque and clear ones among them.
  Image Picture(int w, int h) {
    Image image(w, h);
    uint8_t run = Alpha();
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
      for (int c = 0; c < 3; ++c) image.pixels[i + c] = static_cast<uint8_t>(Int(0, 255));
      if (Int(0, 4) == 0) run = Alpha();
      image.pixels[i + 3] = Int(0, 3) ? run : Alpha();
    }
    return image;
  }
  // No clip, or one that may reach past the target.
  SDL_Rect Clip(int width, int height) {
    if (Int(0, 2) == 0) return {};
    SDL_Rect clip{Int(-10, width - 1), Int(-10, height - 1), 0, 0};
    clip.w = Int(1, width + 20);
    clip.h = Int(1, height + 20);
    return clip;
  }

 private:
  std::mt19937 engine_;
};

// Every alpha, every colour byte and every target byte: the whole of the fill's arithmetic.
TEST(SoftwareBlendTest, AFillBlendsEveryColourAlphaAndTargetByteAsSdlDoes) {
  constexpr int kSide = 256;
  SdlTarget sdl(kSide, kSide);
  SDL_SetRenderDrawBlendMode(sdl.renderer(), SDL_BLENDMODE_BLEND);
  // Column x holds the byte x in all four channels; row c is filled with a colour made of c.
  std::vector<uint32_t> start(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) start[y * kSide + x] = static_cast<uint32_t>(x) * 0x01010101u;
  for (int a = 0; a < 256; ++a) {
    sdl.Set(start);
    std::vector<uint32_t> ours = start;
    for (int c = 0; c < kSide; ++c) {
      const Color32 colour{static_cast<uint8_t>(c), static_cast<uint8_t>(255 - c),
                           static_cast<uint8_t>(c ^ 0x5A), static_cast<uint8_t>(a)};
      SDL_SetRenderDrawColor(sdl.renderer(), colour.r, colour.g, colour.b, colour.a);
      const SDL_Rect row{0, c, kSide, 1};
      SDL_RenderFillRect(sdl.renderer(), &row);
      BlendFill(RowsOf(ours, kSide, row), colour);
    }
    ASSERT_EQ(Differing(ours, sdl.Read()), 0) << "alpha " << a;
  }
}

// A float rectangle, thin, inside out, fractional or off the target, inside a clip or not: the same pixels
// change, the same way.
TEST(SoftwareBlendTest, AFillOfAnyRectangleThroughAnyClipChangesSdlsPixels) {
  constexpr int kWidth = 48, kHeight = 40;
  SdlTarget sdl(kWidth, kHeight);
  SDL_SetRenderDrawBlendMode(sdl.renderer(), SDL_BLENDMODE_BLEND);
  Random random(72);
  const SDL_FRect fixed[] = {
      {0, 0, kWidth, kHeight},
      {-5, -5, kWidth + 10, kHeight + 10},
      {3.9f, 2.1f, 0.4f, 0.9f},
      {10, 10, -3, 4},
      {10, 10, 3, -4},
      {-0.5f, 2, 1.9f, 3},
      {kWidth - 1, kHeight - 1, 1, 1},
      {kWidth, 0, 4, 4},
      {-4, -4, 4, 4},
      {-2.7f, -3.2f, 9.6f, 7.3f},
  };
  for (int i = 0; i < 4000; ++i) {
    SDL_FRect dst;
    if (i < static_cast<int>(std::size(fixed)))
      dst = fixed[i];
    else
      dst = {random.Float(-12, kWidth + 4), random.Float(-12, kHeight + 4), random.Float(-4, kWidth + 8),
             random.Float(-4, kHeight + 8)};
    if (i % 5 == 1) dst = {std::round(dst.x), std::round(dst.y), std::round(dst.w), std::round(dst.h)};
    const Color32 colour = random.Colour();
    const SDL_Rect clip = random.Clip(kWidth, kHeight);
    std::vector<uint32_t> ours = random.Pixels(kWidth * kHeight);
    sdl.Set(ours);
    sdl.Clip(clip);
    SDL_SetRenderDrawColor(sdl.renderer(), colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRectF(sdl.renderer(), &dst);
    SDL_Rect part;
    if (FillPart(dst, sdl.Visible(clip), part)) BlendFill(RowsOf(ours, kWidth, part), colour);
    ASSERT_EQ(Differing(ours, sdl.Read()), 0)
        << "fill " << Describe(dst) << " of " << Describe(colour) << " clip " << Describe(clip);
  }
}

// A stretched draw of a picture: which texels each pixel samples (up, down, one way each, cut by a clip,
// from a part of the picture, to a fractional rectangle, one pixel or one texel), each alpha class, every
// colour and alpha mod.
TEST(SoftwareBlendTest, AStretchedPictureBlendsSdlsSamplesAsSdlDoes) {
  constexpr int kWidth = 64, kHeight = 56;
  SdlTarget sdl(kWidth, kHeight);
  Random random(1972);
  struct Fixed {
    int pictureW, pictureH;
    SDL_Rect src;
    SDL_FRect dst;
  };
  const Fixed fixed[] = {
      {1, 1, {0, 0, 1, 1}, {0, 0, kWidth, kHeight}},    // one texel over the whole target
      {40, 30, {0, 0, 40, 30}, {20, 20, 1, 1}},         // the whole picture into one pixel
      {40, 30, {0, 0, 40, 30}, {0, 0, kWidth, 1}},      // one row
      {40, 30, {39, 0, 1, 30}, {5, 5, 3, 50}},          // the last column
      {17, 9, {0, 0, 17, 9}, {0, 0, kWidth, kHeight}},  // up to the target's edges
      {64, 56, {0, 0, 64, 56}, {3, 2, 61, 54}},         // down by a little
      {30, 30, {2, 3, 20, 21}, {7.6f, 3.2f, 40.9f, 33.5f}},
  };
  int drawn = 0;
  for (int i = 0; i < 6000; ++i) {
    Fixed c;
    if (i < static_cast<int>(std::size(fixed))) {
      c = fixed[i];
    } else {
      c.pictureW = random.Int(1, 48);
      c.pictureH = random.Int(1, 48);
      c.src = {random.Int(0, c.pictureW - 1), random.Int(0, c.pictureH - 1), 0, 0};
      c.src.w = random.Int(1, c.pictureW - c.src.x);
      c.src.h = random.Int(1, c.pictureH - c.src.y);
      const float w = random.Int(0, 3) ? static_cast<float>(random.Int(1, kWidth)) : random.Float(1, kWidth);
      const float h =
          random.Int(0, 3) ? static_cast<float>(random.Int(1, kHeight)) : random.Float(1, kHeight);
      c.dst = {random.Float(0, kWidth - w), random.Float(0, kHeight - h), w, h};
      if (random.Int(0, 1)) c.dst = {std::floor(c.dst.x), std::floor(c.dst.y), c.dst.w, c.dst.h};
    }
    const Image picture = random.Picture(c.pictureW, c.pictureH);
    const Color32 tint = random.Tint();
    const SDL_Rect clip = random.Clip(kWidth, kHeight);
    const std::string what = "picture " + std::to_string(c.pictureW) + "x" + std::to_string(c.pictureH) +
                             " src " + Describe(c.src) + " dst " + Describe(c.dst) + " tint " +
                             Describe(tint) + " clip " + Describe(clip);
    const std::optional<StretchPlan> plan =
        PlanStretch(c.src, c.dst, {c.pictureW, c.pictureH}, {kWidth, kHeight}, sdl.Visible(clip));
    if (!plan) {
      // Only a draw at its size is SDL's alone here: every rectangle above lies inside the target.
      const SDL_Rect to = TruncatedRect(c.dst);
      EXPECT_TRUE(to.w == c.src.w && to.h == c.src.h) << what;
      continue;
    }
    std::vector<uint32_t> ours = random.Pixels(kWidth * kHeight);
    sdl.Set(ours);
    sdl.Clip(clip);
    SDL_Texture* texture = sdl.Picture(picture);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyF(sdl.renderer(), texture, &c.src, &c.dst);
    if (!plan->Empty()) {
      std::vector<int> columns, rows;
      for (int x = 0; x < plan->x.length; ++x) columns.push_back(plan->x.Texel(x));
      for (int y = 0; y < plan->y.length; ++y) rows.push_back(plan->y.Texel(y));
      Image texels = picture;
      std::vector<uint32_t> scratch;
      BlendStretched(RowsOf(ours, kWidth, plan->Part()), PixelRows::Of(texels), columns.data(), rows.data(),
                     tint, scratch);
      ++drawn;
    }
    ASSERT_EQ(Differing(ours, sdl.Read()), 0) << what;
  }
  EXPECT_GT(drawn, 3000) << "most cases draw something";
}

// Left to SDL: a draw at its size (SDL's own fast blit), one crossing the target's edge (SDL stretches it
// whole into a surface of its own first), a source reaching past the picture, an empty destination.
TEST(SoftwareBlendTest, DrawsSdlDrawsAnotherWayAreLeftToIt) {
  const SDL_Rect whole{0, 0, 100, 100};
  const struct {
    const char* name;
    SDL_Rect src;
    SDL_FRect dst;
  } cases[] = {
      {"at its size", {0, 0, 20, 10}, {5, 5, 20, 10}},
      {"at its size from a fraction", {0, 0, 20, 10}, {5.5f, 5.5f, 20.7f, 10.2f}},
      {"across the left edge", {0, 0, 20, 10}, {-1, 5, 40, 20}},
      {"across the bottom edge", {0, 0, 20, 10}, {5, 90, 40, 20}},
      {"past the picture", {30, 0, 20, 10}, {5, 5, 40, 20}},
      {"thinner than a pixel", {0, 0, 20, 10}, {5, 5, 0.5f, 20}},
      {"not a number", {0, 0, 20, 10}, {NAN, 5, 40, 20}},
  };
  for (const auto& c : cases) EXPECT_FALSE(PlanStretch(c.src, c.dst, {40, 40}, {100, 100}, whole)) << c.name;
  EXPECT_TRUE(PlanStretch({0, 0, 20, 10}, {0, 0, 100, 100}, {40, 40}, {100, 100}, whole))
      << "the whole target";
}

// The device itself: items filled and stretched (tinted, half clear, clipped, a part of the picture) into a
// render target come out as SDL draws them, and the device did draw them itself.
TEST(SoftwareBlendTest, TheDeviceDrawsItsBlendedItemsAsSdlWould) {
  constexpr int kWidth = 300, kHeight = 140;  // rows of 1200 bytes: the device draws many in bands
  Random random(7272);
  std::vector<std::unique_ptr<Texture2D>> pictures;
  for (const auto& [w, h] : {std::pair{1, 1}, {13, 7}, {40, 30}, {90, 70}, {256, 160}, {300, 140}}) {
    Image image = random.Picture(w, h);
    pictures.push_back(Texture2D::FromImage(std::move(image)));
  }
  std::vector<DrawItem> items;
  for (int i = 0; i < 400; ++i) {
    DrawItem item;
    const float w = random.Float(1, kWidth), h = random.Float(1, kHeight);
    item.dest = Rect(random.Float(-8, kWidth - w + 8), random.Float(-8, kHeight - h + 8), w, h);
    item.color = ToColor(random.Colour());
    if (i % 7 == 0) item.rotation = 30;  // a turned fill is still a rectangle, not cut to whole pixels
    if (i % 3 == 0) {
      const float cw = random.Float(4, kWidth), ch = random.Float(4, kHeight);
      item.clip = Rect(random.Float(0, kWidth - cw), random.Float(0, kHeight - ch), cw, ch);
    }
    if (i % 2) {
      Texture2D* picture = pictures[random.Int(0, static_cast<int>(pictures.size()) - 1)].get();
      item.texture = picture;
      item.rotation = 0;
      if (random.Int(0, 1)) {
        const int x = random.Int(0, picture->Width() - 1), y = random.Int(0, picture->Height() - 1);
        item.source = Rect(x, y, random.Int(1, picture->Width() - x), random.Int(1, picture->Height() - y));
      }
      item.color = ToColor(random.Tint());
    }
    items.push_back(item);
  }
  const auto drawn = [&](bool own, size_t& blendedHere) {
    RenderDevice::SetOwnBlending(own);
    auto device = RenderDevice::CreateSoftware();
    RenderTexture target(kWidth, kHeight, 0);
    device->SetTarget(&target);
    device->Clear(ToColor(Color32{30, 60, 90, 200}));
    for (const DrawItem& item : items) device->Draw(item);
    Image out = device->Read(Rect(0, 0, kWidth, kHeight));
    blendedHere = device->Work().blendedHere;
    device->SetTarget(nullptr);
    RenderDevice::SetOwnBlending(true);
    return out;
  };
  size_t byDevice = 0, bySdl = 0;
  const Image own = drawn(true, byDevice), sdl = drawn(false, bySdl);
  ASSERT_EQ(own.pixels.size(), sdl.pixels.size());
  int differing = 0;
  for (size_t i = 0; i < own.pixels.size(); i += 4)
    differing += std::memcmp(&own.pixels[i], &sdl.pixels[i], 4) != 0;
  EXPECT_EQ(differing, 0);
  EXPECT_GT(byDevice, 150u) << "fills and stretches drawn by the device";
  EXPECT_EQ(bySdl, 0u);
}

}  // namespace
}  // namespace engine
