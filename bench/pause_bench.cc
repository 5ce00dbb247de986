#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/gameplay/game_controller.h"
#include "game/stage/map_data.h"
#include "tests/game/gameplay/gameplay_scene.h"

namespace tapline {
namespace {

constexpr int kAnimators = 100;

// A pause and its resume's speed hand-back on a stage of 100 animators (the speeds are stored once, then
// looked up at every pause).
void BM_PauseGame(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  auto world = std::make_unique<engine::World>();
  engine::Screen::SetResolution(8, 8);
  auto scene = std::make_unique<testing::GameplayScene>();
  for (int i = 0; i < kAnimators; ++i) {
    engine::GameObject* object = engine::GameObject::Create("Animated");
    object->GetTransform()->SetParent(scene->map->GetTransform());
    object->AddComponent<engine::Animator>()->SetSpeed(1);
  }
  world->Step(1.0 / 60.0);
  GameController* controller = scene->controller;
  for (auto _ : state) {
    controller->PauseGame();
    controller->OnMusicStarted();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kAnimators);
}
BENCHMARK(BM_PauseGame);

}  // namespace
}  // namespace tapline
