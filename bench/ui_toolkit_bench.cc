#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/ui/animation/image_animate.h"
#include "game/ui/detection/ui_collider_detector.h"
#include "game/ui/detection/ui_collider_detector_manager.h"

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
