#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

std::unique_ptr<Texture2D> Picture(uint8_t shade) {
  Image image(8, 8);
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = shade;
    image.pixels[i + 1] = static_cast<uint8_t>(i);
    image.pixels[i + 2] = 40;
    image.pixels[i + 3] = 255;
  }
  return Texture2D::FromImage(std::move(image));
}

DrawItem Item(Texture* texture, Rect dest, Color color = Color::White()) {
  DrawItem item;
  item.texture = texture;
  item.dest = dest;
  item.color = color;
  return item;
}

struct Drawn {
  Image pixels;
  size_t copies = 0;  // the device copies made
};

Drawn Draw(const std::vector<DrawItem>& items) {
  auto device = RenderDevice::CreateSoftware();
  RenderTexture target(kWidth, kHeight, 0);
  device->SetTarget(&target);
  device->Clear(Color(0.2f, 0.3f, 0.4f, 1));
  DrawList list;
  for (const DrawItem& item : items) list.Add(item);
  device->Draw(list);
  Drawn drawn{device->Read(Rect(0, 0, kWidth, kHeight)), device->CachedTextures() - 1};
  device->SetTarget(nullptr);
  return drawn;
}

// Under a cover of one opaque colour over the whole target (the intro over Home's first frame) nothing shows,
// so nothing is drawn nor copied to the device; a cover that lets anything through draws all.
TEST(CoveredDrawTest, WhatAnOpaqueCoverHidesIsNotDrawn) {
  auto under = Picture(200), over = Picture(90);
  auto plain = std::make_unique<Texture2D>(4, 4);
  plain->SetPixels32(std::vector<Color32>(16, Color32{10, 20, 30, 255}));
  plain->Apply();
  const Rect whole(0, 0, kWidth, kHeight);
  const DrawItem below = Item(under.get(), Rect(5, 5, 30, 20));
  const DrawItem above = Item(over.get(), Rect(20, 10, 16, 16));
  struct Case {
    std::string name;
    DrawItem cover;
    bool hides;
  } cases[] = {
      {"a solid colour", Item(nullptr, Rect(-3, -2, kWidth + 6, kHeight + 4), Color(0, 0, 0, 1)), true},
      {"a picture of one opaque colour", Item(plain.get(), whole), true},
      {"a translucent colour", Item(nullptr, whole, Color(0, 0, 0, 0.98f)), false},
      {"a pixel short", Item(nullptr, Rect(1, 0, kWidth - 1, kHeight), Color(0, 0, 0, 1)), false},
      {"a picture of many colours", Item(over.get(), whole), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Drawn all = Draw({below, c.cover, above});
    const Drawn without = Draw({c.cover, above});
    if (c.hides) {
      EXPECT_EQ(all.pixels.pixels, without.pixels.pixels);
      EXPECT_EQ(all.copies, without.copies) << "the hidden picture is not copied";
    } else {
      EXPECT_EQ(all.copies, without.copies + 1) << "the picture under it is drawn";
    }
  }
}

// The cover itself is a clear to its colour: the pixels of its fill (tinted pictures' colours included),
// with no fill's draw state to set up.
TEST(CoveredDrawTest, AnOpaqueCoverIsAClearToItsColour) {
  auto over = Picture(90);
  auto plain = std::make_unique<Texture2D>(4, 4);
  plain->SetPixels32(std::vector<Color32>(16, Color32{10, 200, 30, 255}));
  plain->Apply();
  const Rect whole(0, 0, kWidth, kHeight);
  const DrawItem above = Item(over.get(), Rect(20, 10, 16, 16), Color(1, 1, 1, 0.5f));
  DrawItem clipped = Item(nullptr, whole, Color(0.9f, 0.1f, 0.5f, 1));
  clipped.clip = Rect(-1, -1, kWidth + 2, kHeight + 2);
  struct Case {
    std::string name;
    DrawItem cover;
  } cases[] = {
      {"black", Item(nullptr, whole, Color(0, 0, 0, 1))},
      {"a colour, clipped outside the target", clipped},
      {"a picture of one colour, tinted", Item(plain.get(), whole, Color(0.5f, 1, 0.25f, 1))},
  };
  const uint32_t fills = DeviceWork::StateBit(DrawKind::Fill, SDL_BLENDMODE_NONE) |
                         DeviceWork::StateBit(DrawKind::Fill, SDL_BLENDMODE_BLEND);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto device = RenderDevice::CreateSoftware();
    RenderTexture target(kWidth, kHeight, 0);
    device->SetTarget(&target);
    DrawList list;
    list.Add(c.cover);
    list.Add(above);
    device->Draw(list);
    const Image cleared = device->Read(whole);
    EXPECT_EQ(device->Work().drawStates & fills, 0u) << "the cover was drawn as a fill";

    device->Clear(Color(0.2f, 0.3f, 0.4f, 1));
    device->Draw(c.cover);
    device->Draw(above);
    EXPECT_NE(device->Work().drawStates & fills, 0u) << "the cover alone is a fill";
    EXPECT_EQ(device->Read(whole).pixels, cleared.pixels);
    device->SetTarget(nullptr);
  }
}

}  // namespace
}  // namespace engine
