// On a window's GL renderer the device widens a copy's power-of-two sides and draws fills as white texels
// tinted with their colour, so that Mesa's software GL compiles one state for all of a frame's pictures and
// fills. The pixels are those SDL draws for the same picture at its own size and for the same fill.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "tapline_test_paths.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/virtual_display.h"

namespace engine {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr SDL_Color kBackground{30, 60, 90, 255};

// Texels of every alpha and colour, so that a texel sampled one over (or the margin) shows; or all of one
// opaque colour, which the device draws as a fill.
Image Texels(int width, int height, bool plain) {
  Image image(width, height);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const uint8_t plainColour[] = {10, 200, 30, 255};
    image.pixels[i] = plain ? plainColour[i % 4] : static_cast<uint8_t>(i * 37 + i / 4 * 11);
  }
  return image;
}

class GlDeviceTest : public ::testing::Test {
 protected:
  GlDeviceTest() {
    if (display_.Display().empty()) return;
    environment_.Set("DISPLAY", display_.Display());
    window_ = SdlWindow::Open("Tapline", kWidth, kHeight);
    if (window_) device_ = RenderDevice::Borrow(window_->NativeRenderer());
  }

  SDL_Renderer* Sdl() const { return window_->NativeRenderer(); }

  // The window's pixels after `draw`, over the background.
  template <class Draw>
  Image Drawn(Draw&& draw) {
    device_->SetTarget(nullptr);
    SDL_SetRenderDrawColor(Sdl(), kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderClear(Sdl());
    draw();
    return device_->Read(Rect(0, 0, kWidth, kHeight));
  }

  testing::VirtualDisplay display_{TAPLINE_XVFB_PATH};
  testing::ScopedEnvironment environment_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<RenderDevice> device_;
};

TEST_F(GlDeviceTest, PicturesOfEverySideAndFillsDrawAsSdlDrawsThem) {
  if (!device_) GTEST_SKIP() << "no virtual X server to open a window on";
  struct Case {
    std::string name;
    int width, height;  // 0: a fill
    SDL_Rect dst;       // from the window's top left
    SDL_Color colour;
    bool plain = false;
  } cases[] = {
      {"a picture of power-of-two sides at its size", 32, 16, {7, 9, 32, 16}, {255, 255, 255, 255}},
      {"a picture of power-of-two sides stretched", 16, 8, {20, 30, 41, 23}, {200, 150, 255, 180}},
      {"a picture of one texel stretched", 1, 1, {3, 4, 50, 20}, {255, 255, 255, 255}},
      {"a picture of one power-of-two side", 64, 3, {0, 40, 130, 7}, {90, 255, 120, 255}},
      {"a picture of other sides", 13, 7, {11, 50, 27, 15}, {255, 255, 255, 200}},
      {"a translucent fill", 0, 0, {5, 6, 70, 33}, {240, 20, 60, 120}},
      {"an opaque fill", 0, 0, {40, 70, 33, 21}, {10, 200, 30, 255}},
      {"a picture of one opaque colour", 8, 4, {60, 2, 90, 50}, {255, 255, 255, 255}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rect dest(static_cast<float>(c.dst.x), static_cast<float>(kHeight - c.dst.y - c.dst.h),
                    static_cast<float>(c.dst.w), static_cast<float>(c.dst.h));
    const Color colour(c.colour.r / 255.f, c.colour.g / 255.f, c.colour.b / 255.f, c.colour.a / 255.f);
    const SDL_FRect at{static_cast<float>(c.dst.x), static_cast<float>(c.dst.y), static_cast<float>(c.dst.w),
                       static_cast<float>(c.dst.h)};
    std::unique_ptr<Texture2D> picture =
        c.width ? Texture2D::FromImage(Texels(c.width, c.height, c.plain)) : nullptr;

    const Image ours = Drawn([&] {
      DrawItem item;
      item.texture = picture.get();
      item.dest = dest;
      item.color = colour;
      device_->Draw(item);
    });
    const Image sdls = Drawn([&] {
      if (!picture) {
        SDL_SetRenderDrawBlendMode(Sdl(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(Sdl(), c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        SDL_RenderFillRectF(Sdl(), &at);
        return;
      }
      SDL_Texture* texture =
          SDL_CreateTexture(Sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, c.width, c.height);
      ASSERT_NE(texture, nullptr);
      const Image texels = Texels(c.width, c.height, c.plain);
      SDL_UpdateTexture(texture, nullptr, texels.pixels.data(), c.width * 4);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(texture, c.colour.r, c.colour.g, c.colour.b);
      SDL_SetTextureAlphaMod(texture, c.colour.a);
      SDL_RenderCopyF(Sdl(), texture, nullptr, &at);
      SDL_RenderFlush(Sdl());
      SDL_DestroyTexture(texture);
    });
    ASSERT_EQ(ours.width, kWidth);
    ASSERT_EQ(sdls.width, kWidth);
    // A stretched pixel whose centre falls on the border of two texels may take either: SDL's texture
    // coordinates divide by the copy's width, which the margin makes other than a power of two.
    auto onBorder = [](int pixel, int texels, int pixels) {
      return pixel >= 0 && pixel < pixels && (2 * pixel + 1) * texels % (2 * pixels) == 0;
    };
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const bool border =
            picture && (onBorder(x - c.dst.x, c.width, c.dst.w) || onBorder(y - c.dst.y, c.height, c.dst.h));
        if (!border && std::memcmp(ours.At(x, y), sdls.At(x, y), 4) != 0) ++differing;
      }
    EXPECT_EQ(differing, 0) << "pixels of the device differ from SDL's";
  }
  // Every draw went through the pictures' blended state: no fill state was drawn with.
  const uint32_t fills = DeviceWork::StateBit(DrawKind::Fill, SDL_BLENDMODE_NONE) |
                         DeviceWork::StateBit(DrawKind::Fill, SDL_BLENDMODE_BLEND);
  EXPECT_EQ(device_->Work().drawStates & fills, 0u);
  EXPECT_NE(device_->Work().drawStates & DeviceWork::StateBit(DrawKind::Texture, SDL_BLENDMODE_BLEND), 0u);
}

}  // namespace
}  // namespace engine
