#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"

namespace {

// A component with a little per-frame work, like a note or a tween target.
class Mover : public engine::Component {
 public:
  void Update() override {
    auto* t = GetTransform();
    engine::Vector3 p = t->LocalPosition();
    p.y -= 0.01f;
    t->SetLocalPosition(p);
  }
};

// Per-frame cost of the loop over active objects, each with one updating component, half of them
// nested under a parent so hierarchy walks are part of the cost.
void BM_FrameLoop(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  engine::World world;
  const int count = static_cast<int>(state.range(0));
  engine::GameObject* parent = nullptr;
  for (int i = 0; i < count; ++i) {
    auto* go = engine::GameObject::Create("obj");
    go->AddComponent<Mover>();
    if (i % 2 == 0)
      parent = go;
    else
      go->GetTransform()->SetParent(parent->GetTransform());
  }
  world.Step(1.0 / 60);  // start pass
  for (auto _ : state) world.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Creating and destroying objects through the deferred destroy, as pools and effects do.
void BM_CreateDestroy(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  engine::World world;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i)
      engine::Destroy(engine::GameObject::Create("fx")->AddComponent<Mover>()->GetGameObject());
    world.Step(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
