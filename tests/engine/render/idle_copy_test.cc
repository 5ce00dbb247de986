#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/image/image.h"
#include "engine/image/image_codec.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr int kSize = 16;

// Each texel its own colour, so a copy remade from the wrong pixels shows.
Image Pattern(uint8_t seed) {
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      uint8_t* p = image.At(x, y);
      p[0] = static_cast<uint8_t>(seed + x * 13);
      p[1] = static_cast<uint8_t>(y * 17);
      p[2] = static_cast<uint8_t>(x * y);
      p[3] = 255;
    }
  return image;
}

// In the screen's `slot`th square from the left.
DrawItem Item(Texture* texture, int slot) {
  DrawItem item;
  item.texture = texture;
  item.dest = Rect(static_cast<float>(slot * kSize), 0, kSize, kSize);
  item.color = Color::White();
  return item;
}

// A device drawing into a screen of three pictures side by side, one frame a Collect.
class IdleCopyTest : public ::testing::Test {
 protected:
  static constexpr int kSlots = 3;
  IdleCopyTest() : device_(RenderDevice::CreateSoftware()), screen_(kSlots * kSize, kSize, 0) {}

  // One frame: the device's collection, then `items` drawn over a clear screen, each in its slot (a null
  // leaves it empty).
  Image Frame(const std::vector<Texture*>& items) {
    device_->Collect();
    device_->SetTarget(&screen_);
    device_->Clear(Color::Black());
    for (size_t slot = 0; slot < items.size(); ++slot)
      if (items[slot]) device_->Draw(Item(items[slot], static_cast<int>(slot)));
    Image shown = device_->Read(Rect(0, 0, kSlots * kSize, kSize));
    device_->SetTarget(nullptr);
    return shown;
  }
  void Frames(uint64_t count, const std::vector<Texture*>& items) {
    for (uint64_t i = 0; i < count; ++i) Frame(items);
  }

  std::unique_ptr<RenderDevice> device_;
  RenderTexture screen_;
};

// A picture left undrawn gives its device copy back, whether its pixels wait in its file or in memory, and
// shows its own pixels when drawn again; one drawn every frame keeps its copy and is not copied again.
TEST_F(IdleCopyTest, APictureNotDrawnForAWhileGivesItsCopyBackAndComesBackWhole) {
  auto fromFile = std::move(Texture2D::FromEncoded(EncodePng(Pattern(40)).Value())).Value();
  auto made = Texture2D::FromImage(Pattern(90));
  auto always = Texture2D::FromImage(Pattern(150));
  constexpr size_t kCopy = kSize * kSize * 4;
  const Image shown = Frame({fromFile.get(), made.get(), always.get()});
  const size_t uploads = device_->Work().uploads;
  ASSERT_EQ(device_->PictureBytes(), 3 * kCopy);

  Frames(RenderDevice::kIdleFrames, {nullptr, nullptr, always.get()});
  EXPECT_EQ(device_->PictureBytes(), 3 * kCopy) << "not idle long enough yet";
  Frame({nullptr, nullptr, always.get()});
  EXPECT_EQ(device_->PictureBytes(), kCopy) << "only the picture drawn every frame";
  EXPECT_EQ(device_->Work().uploads, uploads) << "the picture drawn every frame was not copied again";
  EXPECT_FALSE(fromFile->IsDecoded()) << "its file holds its pixels";

  EXPECT_EQ(Frame({fromFile.get(), made.get(), always.get()}).pixels, shown.pixels);
  EXPECT_EQ(device_->Work().uploads, uploads + 2);
}

// A render target is what was drawn into it: left undrawn from, it keeps its copy and its pixels.
TEST_F(IdleCopyTest, AnIdleRenderTargetKeepsWhatWasDrawnIntoIt) {
  RenderTexture drawnInto(kSize, kSize, 0);
  auto picture = Texture2D::FromImage(Pattern(70));
  device_->SetTarget(&drawnInto);
  device_->Draw(Item(picture.get(), 0));
  device_->SetTarget(nullptr);
  const Image before = Frame({&drawnInto});

  Frames(RenderDevice::kIdleFrames + 1, {});
  EXPECT_EQ(Frame({&drawnInto}).pixels, before.pixels);
  EXPECT_NE(before.pixels, Frame({}).pixels) << "the target shows the picture";
}

}  // namespace
}  // namespace engine
