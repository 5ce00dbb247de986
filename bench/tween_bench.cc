#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

// One frame of the tween update over many looping float tweens: the cost of the shared core per tween.
void BM_UpdateValueTweens(benchmark::State& state) {
  PlayerPrefs::Use(nullptr);
  World world;
  std::vector<float> values(static_cast<size_t>(state.range(0)));
  for (float& v : values)
    Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1, 1).SetLoops(-1, LoopType::Yoyo);
  TweenManager& manager = Tweens::Manager();
  for (auto _ : state) {
    manager.Update(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateValueTweens)->Arg(100)->Arg(10000);

// Transform moves with targets, as note and HUD animations use them: adds the target check and the
// handle resolution of the setter.
void BM_UpdateTransformMoves(benchmark::State& state) {
  PlayerPrefs::Use(nullptr);
  World world;
  for (int64_t i = 0; i < state.range(0); ++i) {
    Transform* t = GameObject::Create("note")->GetTransform();
    Tweens::LocalMove(t, {0, 10, 0}, 2).SetLoops(-1, LoopType::Restart);
  }
  TweenManager& manager = Tweens::Manager();
  for (auto _ : state) manager.Update(1.0f / 60, 1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateTransformMoves)->Arg(1000);

// Sequences of four steps looping: the timeline walk on top of the children.
void BM_UpdateSequences(benchmark::State& state) {
  PlayerPrefs::Use(nullptr);
  World world;
  std::vector<float> values(static_cast<size_t>(state.range(0)) * 2);
  for (size_t i = 0; i < values.size(); i += 2) {
    float& a = values[i];
    float& b = values[i + 1];
    auto tween = [](float& v, float end) {
      return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, 0.25f);
    };
    Tweens::NewSequence()
        .Append(tween(a, 1))
        .Join(tween(b, 1))
        .Append(tween(a, 0))
        .Append(tween(b, 0))
        .SetLoops(-1);
  }
  TweenManager& manager = Tweens::Manager();
  for (auto _ : state) manager.Update(1.0f / 60, 1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateSequences)->Arg(1000);

}  // namespace
}  // namespace engine
