#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/ui/animation/image_animate.h"
#include "game/ui/detection/ui_collider_detector.h"
#include "game/ui/detection/ui_collider_detector_manager.h"
#include "game/ui/layout/erase_texture.h"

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

// One fixed step of the overlap manager over a grid of detectors that each watch every other one, so
// every ordered pair reaches the rectangle test; neighbours overlap and stay overlapped.
void BM_OverlapFixedStep(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  engine::World world;
  tapline::DoTrigger* trigger = engine::GameObject::Create("trigger")->AddComponent<tapline::DoTrigger>();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto* go = engine::GameObject::Create("detector");
    go->GetTransform()->SetPosition(
        {static_cast<float>(i % 20) * 1.5f, static_cast<float>(i / 20) * 1.5f, 0});
    go->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
    auto* detector = go->AddComponent<tapline::UIColliderDetector>();
    detector->myID = "piece";
    detector->otherIDs = {"frame", "piece"};
    detector->triggers = {trigger};
  }
  world.Step(1.0 / 60);  // start pass: colliders taken
  tapline::UIColliderDetectorManager* manager = tapline::UIColliderDetectorManager::Instance();
  for (auto _ : state) manager->FixedUpdate();
  state.SetItemsProcessed(state.iterations() * count * (count - 1));
}
BENCHMARK(BM_OverlapFixedStep)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// One stroke of radius 30 on a fresh part of a 1024 × 1024 scratch texture, with its upload. A texture is
// used up after 17 × 17 strokes and made again outside the timing.
void BM_EraseAt(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  engine::World world;
  engine::Texture2D source(1024, 1024);
  std::vector<engine::Color32> opaque(1024 * 1024, engine::Color32{200, 100, 50, 255});
  source.SetPixels32(opaque);
  source.Apply();
  const std::unique_ptr<engine::Sprite> sprite = engine::Sprite::Create(&source);
  tapline::EraseTexture* erase = nullptr;
  int stroke = 0;
  auto fresh = [&] {
    if (erase) engine::DestroyImmediate(erase->GetGameObject());
    auto* go = engine::GameObject::Create("scratch");
    go->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite.get());
    erase = go->AddComponent<tapline::EraseTexture>();
    erase->brushRadius = 30;
    world.Step(1.0 / 60);
    stroke = 0;
  };
  fresh();
  for (auto _ : state) {
    if (stroke == 17 * 17) {
      state.PauseTiming();
      fresh();
      state.ResumeTiming();
    }
    erase->EraseAt(30 + (stroke % 17) * 60, 30 + (stroke / 17) * 60);
    ++stroke;
  }
}
BENCHMARK(BM_EraseAt)->Unit(benchmark::kMicrosecond);

}  // namespace
