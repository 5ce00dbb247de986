/*
 * Measures drawing on the software renderer at two levels. The first benchmark fills a world with
 * sprites and times whole frames through the Renderer service, while the second skips the world
 * and hands three DrawItems straight to a RenderDevice. Screen size and the own-blending switch
 * are static state shared by the process, so each benchmark puts back what it changed before it
 * returns.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace {

// A dense chart's worth of sprites (5,000 notes of 32×32 texels) over a portrait screen, drawn offscreen
// with the software renderer: gathering, sorting, projection and blitting per frame.
void BM_RenderSprites(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::PlayerPrefs::Use(nullptr);
  engine::Screen::Reset();
  engine::Screen::SetResolution(540, 960);
  {
    // The inner block destroys the world before the screen is reset below.
    engine::World world;
    engine::Renderer& renderer = world.Service<engine::Renderer>();
    auto texture = std::make_unique<engine::Texture2D>(32, 32);
    // The largest colour value is 31 * 8 = 248, so neither gradient wraps a byte. An alpha of 200
    // leaves each texel slightly see-through.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) texture->SetPixel32(x, y, {255, uint8_t(x * 8), uint8_t(y * 8), 200});
    texture->Apply();
    auto sprite = engine::Sprite::Create(texture.get());

    auto* cam = engine::GameObject::Create("Main Camera");
    cam->GetTransform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    for (int i = 0; i < count; ++i) {
      auto* go = engine::GameObject::Create("note");
      // Four columns at x = -2.5, -0.9, 0.7 and 2.3, and 313 heights from -5 to 4.984, which keeps
      // the sprite centres within the camera's size of 5. As 4 and 313 share no factor, a place
      // repeats only after 1,252 sprites, so 5,000 lie about four deep.
      go->GetTransform()->SetPosition({-2.5f + (i % 4) * 1.6f, -5 + (i % 313) * 0.032f, 0});
      auto* r = go->AddComponent<engine::SpriteRenderer>();
      r->SetSprite(sprite.get());
      // Orders cycle through 0 to 6 against creation order, so the items are not gathered already
      // sorted.
      r->SetSortingOrder(i % 7);
      r->SetFlipX(i % 2 == 0);
    }
    for (auto _ : state) renderer.RenderFrame();
    state.SetItemsProcessed(state.iterations() * count);
  }
  engine::Screen::Reset();
}
BENCHMARK(BM_RenderSprites)->Arg(5000)->Unit(benchmark::kMillisecond);

// What Home's first frame blends on the software renderer: a full-screen dimmer, a half-clear panel and a
// tinted logo stretched over much of the screen. Arg 1: by the device's own loops; 0: by SDL.
void BM_BlendedDraws(benchmark::State& state) {
  engine::RenderDevice::SetOwnBlending(state.range(0) != 0);
  auto device = engine::RenderDevice::CreateSoftware();
  engine::RenderTexture target(540, 960, 0);
  device->SetTarget(&target);
  // Gives one picture three kinds of alpha: the first quarter of the rows is clear, and in the
  // rest each ninth column is 140 and the others 255. For the 48×40 panel, rows 0 to 9 are clear.
  const auto picture = [](int w, int h) {
    auto texture = std::make_unique<engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        texture->SetPixel32(x, y,
                            {uint8_t(x * 3), uint8_t(y * 5), 90,
                             uint8_t(y < h / 4 ? 0
                                     : x % 9   ? 255
                                               : 140)});
    texture->Apply();
    return texture;
  };
  const auto panel = picture(48, 40), logo = picture(200, 64);
  std::vector<engine::DrawItem> items(3);
  items[0].dest = engine::Rect(0, 0, 540, 960);
  items[0].color = engine::Color(0, 0, 0, 0.5f);
  items[1].texture = panel.get();
  items[1].dest = engine::Rect(30, 200, 480, 420);
  items[2].texture = logo.get();
  items[2].dest = engine::Rect(40, 640, 460, 150);
  items[2].color = engine::Color(1, 0.9f, 0.6f, 0.9f);
  for (auto _ : state) {
    device->Clear(engine::Color(0.1f, 0.1f, 0.2f, 1));
    for (const engine::DrawItem& item : items) device->Draw(item);
    // Reading one pixel back makes the iteration depend on the drawn result.
    benchmark::DoNotOptimize(device->Read(engine::Rect(0, 0, 1, 1)));
  }
  // The target is declared after the device and so is destroyed first; it is detached here while
  // both still exist.
  device->SetTarget(nullptr);
  engine::RenderDevice::SetOwnBlending(true);
}
BENCHMARK(BM_BlendedDraws)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
