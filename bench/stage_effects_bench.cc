#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/hud/set_full_screen_effect.h"
#include "game/stage/effects/fill_texture.h"
#include "game/stage/effects/parallax_background.h"

namespace tapline {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A world whose scene holder runs a controller (inactive: only its fields take part) with a stage root
// and a main camera.
struct RunningGame {
  RunningGame() {
    engine::PlayerPrefs::Use(nullptr);
    engine::GameObject* game = engine::GameObject::Create("game");
    game->SetActive(false);
    controller = game->AddComponent<GameController>();
    controller->background = engine::GameObject::Create("background");
    controller->mainCamera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    engine::GameObject::Create("holder")->AddComponent<GameStatic>()->gameController = controller;
    world->Step(kFrame);
  }
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  GameController* controller = nullptr;
};

// One revealing stroke of the default brush on a 1024 × 1024 picture: the brush, the upload and the scan
// of both grids. Each stroke reveals fresh pixels; a fully revealed picture is replaced outside the timing.
void BM_FillTextureRevealingStroke(benchmark::State& state) {
  constexpr int kSize = 1024, kStride = 21, kPerRow = kSize / kStride;
  engine::PlayerPrefs::Use(nullptr);
  auto world = std::make_unique<engine::World>();
  engine::Texture2D texture(kSize, kSize);
  std::vector<engine::Color32> opaque(static_cast<size_t>(kSize) * kSize, {200, 120, 40, 255});
  texture.SetPixels32(opaque);
  texture.Apply();
  const std::unique_ptr<engine::Sprite> sprite = engine::Sprite::Create(&texture);
  FillTexture* fill = nullptr;
  int stroke = kPerRow * kPerRow;
  for (auto _ : state) {
    if (stroke == kPerRow * kPerRow) {
      state.PauseTiming();
      if (fill) engine::DestroyImmediate(fill->GetGameObject());
      auto* object = engine::GameObject::Create("picture");
      object->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite.get());
      fill = object->AddComponent<FillTexture>();
      world->Step(kFrame);
      stroke = 0;
      state.ResumeTiming();
    }
    fill->PaintAt(10 + (stroke % kPerRow) * kStride, 10 + (stroke / kPerRow) * kStride);
    ++stroke;
  }
}
BENCHMARK(BM_FillTextureRevealingStroke);

// One frame's pull of 16 properties toward their rest values while the pass is on.
void BM_FullScreenEffectPull16(benchmark::State& state) {
  RunningGame game;
  engine::Material material("Tapline/Bench");
  auto* effect = engine::GameObject::Create("effect")->AddComponent<SetFullScreenEffect>();
  effect->material = &material;
  effect->qualityLevels.clear();
  effect->AddEffect();
  for (int i = 0; i < 16; ++i) {
    const std::string name = "_P" + std::to_string(i);
    // A slow pull, so the values stay away from rest for the whole run.
    effect->SetShaderPropertyAutoResetValueToDefaultData(name + ":0:0.0001:1");
    material.SetFloat(name, 1);
  }
  for (auto _ : state) effect->Update();
  state.SetItemsProcessed(state.iterations() * 16);
}
BENCHMARK(BM_FullScreenEffectPull16);

// A frame of 30 parallax layers following a stage root that moves every frame, tweens included.
void BM_ParallaxLayers30(benchmark::State& state) {
  RunningGame game;
  for (int i = 0; i < 30; ++i)
    engine::GameObject::Create("layer")->AddComponent<ParallaxBackground>()->parallaxEffectMultiplier =
        static_cast<float>(i) / 30;
  game.world->Step(kFrame);
  engine::Transform* root = game.controller->background->GetTransform();
  float x = 0;
  for (auto _ : state) {
    x += 0.01f;
    root->SetPosition({x, 0, 0});
    game.world->Step(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_ParallaxLayers30);

}  // namespace
}  // namespace tapline
