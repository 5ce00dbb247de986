#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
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
    engine::World world;
    engine::Renderer& renderer = world.Service<engine::Renderer>();
    auto texture = std::make_unique<engine::Texture2D>(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) texture->SetPixel32(x, y, {255, uint8_t(x * 8), uint8_t(y * 8), 200});
    texture->Apply();
    auto sprite = engine::Sprite::Create(texture.get());

    auto* cam = engine::GameObject::Create("Main Camera");
    cam->GetTransform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    for (int i = 0; i < count; ++i) {
      auto* go = engine::GameObject::Create("note");
      go->GetTransform()->SetPosition({-2.5f + (i % 4) * 1.6f, -5 + (i % 313) * 0.032f, 0});
      auto* r = go->AddComponent<engine::SpriteRenderer>();
      r->SetSprite(sprite.get());
      r->SetSortingOrder(i % 7);
      r->SetFlipX(i % 2 == 0);
    }
    for (auto _ : state) renderer.RenderFrame();
    state.SetItemsProcessed(state.iterations() * count);
  }
  engine::Screen::Reset();
}
BENCHMARK(BM_RenderSprites)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
