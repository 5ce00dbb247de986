#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/ui/animation/image_animate.h"

namespace {

// A frame of many looping frame animations (lane touch effects, notes, HUD icons), each stepping once.
void BM_ImageAnimateFrame(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  engine::World world;
  engine::Texture2D texture(2, 2);
  std::vector<std::unique_ptr<engine::Sprite>> sprites;
  tapline::ImageAnimate::SpriteList frames;
  for (int i = 0; i < 8; ++i) {
    sprites.push_back(engine::Sprite::Create(&texture));
    frames.emplace_back(sprites.back().get());
  }
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto* go = engine::CreateUiObject("effect");
    go->AddComponent<engine::UiImage>();
    auto* anim = go->AddComponent<tapline::ImageAnimate>();
    anim->spriteList = frames;
    anim->timeChange = 1.0f / 120;  // below the frame time: every frame steps
  }
  world.Step(1.0 / 60);  // start pass
  for (auto _ : state) world.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ImageAnimateFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
