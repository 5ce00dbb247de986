#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/results/coin_animation_controller.h"

namespace tapline {
namespace {

// A 500-coin flight overlapped by a second one, as a coin bonus followed by a boost: the cost of one frame
// while both stream, and the coin objects the pair makes (counter "coins made", a handful).
void BM_CoinFlightFrame(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  auto world = std::make_unique<engine::World>();
  engine::GameObject* prefab = engine::GameObject::Create("Coin");
  prefab->SetActive(false);
  auto* coins = engine::GameObject::Create("Coins")->AddComponent<CoinAnimationController>();
  coins->coinPrefab = prefab;
  coins->PlayAnimation({-3, 0, 0}, {4, 5, 0}, 500);
  world->Step(1.0 / 60);
  coins->PlayAnimation({0, -6, 0}, {4, 5, 0}, 500);
  for (auto _ : state) world->Step(1.0 / 60);
  state.counters["coins made"] = coins->GetTransform()->ChildCount();
}
// 2 × 500 coins stream for about a minute of frames.
BENCHMARK(BM_CoinFlightFrame)->Iterations(3000);

}  // namespace
}  // namespace tapline
