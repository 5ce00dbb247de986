#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/image/image_codec.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "tests/support/sdl_reference_draw.h"

namespace engine {
namespace {

// A target much smaller than the picture, so most draws show a part of it.
constexpr int kWidth = 120;
constexpr int kHeight = 90;
constexpr int kPictureW = 400;
constexpr int kPictureH = 300;
constexpr size_t kWholeBytes = size_t{kPictureW} * kPictureH * 4;
constexpr Color32 kBackground{20, 90, 160, 255};

// Every texel differs from its neighbours and a third are half clear, so a texel taken from the wrong
// place of a cropped copy changes the picture.
Image Pattern(uint8_t seed = 0) {
  Image image(kPictureW, kPictureH);
  for (int y = 0; y < kPictureH; ++y)
    for (int x = 0; x < kPictureW; ++x) {
      uint8_t* p = image.At(x, y);
      p[0] = static_cast<uint8_t>(x * 37 + y * 11 + seed);
      p[1] = static_cast<uint8_t>(x * 5 + y * 53);
      p[2] = static_cast<uint8_t>(x * y + 7);
      p[3] = (x + y) % 3 == 0 ? 128 : 255;
    }
  return image;
}

using Shot = testing::SdlShot;

// What SDL's own software renderer draws from a whole copy of the picture.
Image DrawnBySdl(const Shot& s, const Image& picture) {
  return testing::DrawnBySdl(picture, s, kWidth, kHeight, kBackground);
}

// The device drawing into a target of its own, one shot a frame.
class Screen {
 public:
  Screen() : device_(RenderDevice::CreateSoftware()), target_(kWidth, kHeight, 0) {}

  Image Draw(Texture2D& texture, const Shot& s) {
    device_->SetTarget(&target_);
    device_->Clear(ToColor(kBackground));
    DrawItem item;
    item.texture = &texture;
    item.flipX = s.flipX;
    // The device counts from the lower left and turns anticlockwise.
    if (s.src.w) item.source = Rect(s.src.x, texture.Height() - s.src.y - s.src.h, s.src.w, s.src.h);
    item.dest = Rect(s.dst.x, kHeight - s.dst.y - s.dst.h, s.dst.w, s.dst.h);
    item.rotation = static_cast<float>(-s.angle);
    item.color = ToColor(s.tint);
    if (s.clip.w) item.clip = Rect(s.clip.x, kHeight - s.clip.y - s.clip.h, s.clip.w, s.clip.h);
    device_->Draw(item);
    Image out = device_->Read(Rect(0, 0, kWidth, kHeight));
    device_->SetTarget(nullptr);
    device_->Collect();
    return out;
  }
  RenderDevice& Device() { return *device_; }

 private:
  std::unique_ptr<RenderDevice> device_;
  RenderTexture target_;
};

::testing::AssertionResult SamePixels(const Image& drawn, const Image& expected) {
  if (drawn.pixels.size() != expected.pixels.size()) return ::testing::AssertionFailure() << "sizes differ";
  int differing = 0;
  for (size_t i = 0; i < drawn.pixels.size(); i += 4)
    differing +=
        !std::equal(drawn.pixels.begin() + i, drawn.pixels.begin() + i + 4, expected.pixels.begin() + i);
  if (differing) return ::testing::AssertionFailure() << differing << " pixels differ";
  return ::testing::AssertionSuccess();
}

size_t Bytes(const SDL_Rect& r) {
  return static_cast<size_t>(r.w) * r.h * 4;
}

// A large picture drawn partly off the target keeps in its device copy only the texels the draw samples
// (and a margin of eight), yet gives the pixels SDL draws from the whole picture, whatever the zoom, the
// offset, the mirror, the clip or the tint; what the copy cannot bound exactly (a turned draw, a stretch
// SDL clips itself) is held whole.
TEST(CroppedCopyTest, APartlyShownPictureHoldsTheShownTexelsAndDrawsTheSamePixels) {
  struct Case {
    std::string name;
    Shot shot;
    SDL_Rect held{};  // w 0: only less than the whole picture
    bool whole = false;
  };
  const Case cases[] = {
      {"at its size, crossing the left and top", {{-150, -100, 400, 300}}, {142, 92, 136, 106}},
      {"zoomed twice, crossing every edge", {{-300, -200, 800, 600}}, {142, 92, 76, 61}},
      {"zoomed twice, in a clip",
       {{-300, -200, 800, 600}, {}, false, 0, {30, 20, 40, 30}},
       {157, 102, 36, 31}},
      {"mirrored at its size, crossing", {{-200, -150, 400, 300}, {}, true}, {72, 142, 136, 106}},
      {"mirrored, zoomed, crossing the right edge", {{40, -30, 680, 510}, {}, true}},
      {"a part of it, zoomed, across the bottom", {{-20, 50, 300, 150}, {50, 60, 200, 100}}},
      {"zoomed unevenly, tinted and half clear",
       {{-250, -40, 700, 390}, {}, false, 0, {}, {200, 120, 90, 170}}},
      {"shrunk inside the target", {{10, 5, 100, 75}}, {}, true},
      {"turned, crossing", {{-100, -80, 400, 300}, {}, false, 30}, {}, true},
  };
  const Image picture = Pattern();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<Texture2D> texture = Texture2D::FromImage(picture);
    Screen screen;
    const Image drawn = screen.Draw(*texture, c.shot);
    EXPECT_TRUE(SamePixels(drawn, DrawnBySdl(c.shot, picture)));
    EXPECT_FALSE(SamePixels(drawn, DrawnBySdl({{0, 0, 0, 0}}, picture))) << "the case draws something";
    const size_t bytes = screen.Device().PictureBytes();
    if (c.whole)
      EXPECT_EQ(bytes, kWholeBytes);
    else if (c.held.w)
      EXPECT_EQ(bytes, Bytes(c.held));
    else
      EXPECT_LT(bytes, kWholeBytes / 2);
  }
}

// Draws that move over the picture grow its copy to take them in, never shrinking it, and each gives SDL's
// pixels; the copy is remade from the picture's file (its pixels were let go), a changed picture is
// remade, and a copy dropped while idle starts again from what is drawn next.
TEST(CroppedCopyTest, DrawsElsewhereGrowTheCopyAndStillDrawTheSamePixels) {
  const Image picture = Pattern();
  auto png = EncodePng(picture);
  ASSERT_TRUE(png.Ok());
  auto loaded = Texture2D::FromEncoded(png.Value());
  ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
  Texture2D& texture = *loaded.Value();
  const Shot pans[] = {
      {{-150, -100, 400, 300}}, {{-150, -100, 400, 300}},  // the same draw again: no new copy
      {{-40, -100, 400, 300}},  {{-300, -200, 800, 600}, {}, true},
      {{-250, -180, 400, 300}}, {{-10, -10, 600, 450}, {}, false, 0, {}, {255, 255, 255, 200}},
  };
  Screen screen;
  size_t last = 0;
  size_t made = 0;
  for (size_t i = 0; i < std::size(pans); ++i) {
    SCOPED_TRACE("draw " + std::to_string(i));
    EXPECT_TRUE(SamePixels(screen.Draw(texture, pans[i]), DrawnBySdl(pans[i], picture)));
    const size_t bytes = screen.Device().PictureBytes();
    EXPECT_GE(bytes, last) << "never shrinks";
    EXPECT_LT(bytes, kWholeBytes);
    EXPECT_FALSE(texture.IsDecoded()) << "the picture's pixels are not held beside the copy";
    if (i == 1) {
      EXPECT_EQ(screen.Device().Work().picturesMade, made) << "a draw inside the copy remakes nothing";
    }
    last = bytes;
    made = screen.Device().Work().picturesMade;
  }

  const Image other = Pattern(99);
  texture.SetPixels32(
      std::span(reinterpret_cast<const Color32*>(other.pixels.data()), other.pixels.size() / 4));
  texture.Apply();
  const Image changed = texture.Pixels();
  EXPECT_TRUE(SamePixels(screen.Draw(texture, pans[0]), DrawnBySdl(pans[0], changed)));

  for (uint64_t frame = 0; frame <= RenderDevice::kIdleFrames; ++frame) screen.Device().Collect();
  EXPECT_EQ(screen.Device().PictureBytes(), 0u);
  const Shot corner{{-150, -100, 400, 300}};
  EXPECT_TRUE(SamePixels(screen.Draw(texture, corner), DrawnBySdl(corner, changed)));
  EXPECT_EQ(screen.Device().PictureBytes(), Bytes({142, 92, 136, 106}));
}

// A large plain panel made in memory keeps its whole copy, so its part shown is still one fill of its
// colour, with SDL's pixels.
TEST(CroppedCopyTest, APlainPanelInMemoryStaysWholeAndIsDrawnAsAFill) {
  Image plain(kPictureW, kPictureH);
  for (size_t i = 0; i < plain.pixels.size(); i += 4)
    std::copy_n(std::begin({uint8_t{200}, uint8_t{60}, uint8_t{30}, uint8_t{255}}), 4,
                plain.pixels.begin() + i);
  const std::unique_ptr<Texture2D> texture = Texture2D::FromImage(plain);
  Screen screen;
  const Shot crossing{{-150, -100, 400, 300}};
  EXPECT_TRUE(SamePixels(screen.Draw(*texture, crossing), DrawnBySdl(crossing, plain)));
  EXPECT_EQ(screen.Device().PictureBytes(), kWholeBytes);
  const uint32_t states = screen.Device().Work().drawStates;
  EXPECT_TRUE(states & DeviceWork::StateBit(DrawKind::Fill, SDL_BLENDMODE_NONE));
  EXPECT_FALSE(states & DeviceWork::StateBit(DrawKind::Texture, SDL_BLENDMODE_BLEND)) << "no blit";
}

}  // namespace
}  // namespace engine
