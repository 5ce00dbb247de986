#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/gameplay/lucky/lucky_item_manager.h"

namespace tapline {
namespace {

constexpr int kControllers = 3;
constexpr int kPooled = 64;

// A manager over three controllers of 64 pooled items each, every other item started and every fourth
// active, spread over the field: what play asks at each score change and each press on the line.
struct LuckyWorld {
  LuckyWorld() {
    engine::PlayerPrefs::Use(nullptr);
    world = std::make_unique<engine::World>();
    manager = engine::GameObject::Create("LuckyItems")->AddComponent<LuckyItemManager>();
    for (int c = 0; c < kControllers; ++c) {
      auto* controller = engine::GameObject::Create("Kind")->AddComponent<LuckyItemController>();
      controller->itemInfo.timeActivating = 1e6f;
      controller->itemInfo.scoreBoostRate = 0.5f;
      for (int i = 0; i < kPooled; ++i) {
        auto* item = engine::GameObject::Create("Item")->AddComponent<LuckyItem>();
        item->Init(controller->itemInfo);
        item->isStarted = i % 2 == 0;
        if (i % 4 == 1) item->OnActivate();
        item->GetTransform()->SetPosition({static_cast<float>(i % 8) - 4, static_cast<float>(i / 8) - 4, 0});
        controller->luckyItems.emplace_back(item);
      }
      manager->luckyItemsController.emplace_back(controller);
    }
  }
  std::unique_ptr<engine::World> world;
  LuckyItemManager* manager = nullptr;
};

void BM_LuckyScoreBoost(benchmark::State& state) {
  LuckyWorld lucky;
  for (auto _ : state) benchmark::DoNotOptimize(lucky.manager->GetScoreBoost());
}
BENCHMARK(BM_LuckyScoreBoost);

void BM_LuckyProtections(benchmark::State& state) {
  LuckyWorld lucky;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lucky.manager->IsNotLoseHpWhenMissNote());
    benchmark::DoNotOptimize(lucky.manager->IsNotLoseHpWhenTouchWrong());
  }
}
BENCHMARK(BM_LuckyProtections);

// A press beside every item: the walk over all pools and their touch boxes, activating nothing.
void BM_LuckyHandleTouch(benchmark::State& state) {
  LuckyWorld lucky;
  for (auto _ : state) benchmark::DoNotOptimize(lucky.manager->HandleTouch({50, 50, 0}, false));
}
BENCHMARK(BM_LuckyHandleTouch);

}  // namespace
}  // namespace tapline
