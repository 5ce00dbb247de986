#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/events/triggers/time_level_load_trigger_manager.h"
#include "game/events/triggers/time_music_trigger.h"

namespace tapline {
namespace {

constexpr int kTriggers = 1000;

// One frame's walk of the level-load manager over 1,000 time triggers that are not yet due.
void BM_TimeTriggerManagerFrame(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  auto world = std::make_unique<engine::World>();
  auto* manager = engine::GameObject::Create("Managers")->AddComponent<TimeLevelLoadTriggerManager>();
  for (int i = 0; i < kTriggers; ++i) {
    engine::GameObject* object = engine::GameObject::Create("Trigger");
    object->SetActive(false);
    auto* trigger = object->AddComponent<TimeMusicTrigger>();
    trigger->timeTrigger = 1e6f;
    trigger->timeLevelLoadTriggerManager = manager;
    object->SetActive(true);
  }
  for (auto _ : state) manager->Update();
  state.SetItemsProcessed(state.iterations() * kTriggers);
}
BENCHMARK(BM_TimeTriggerManagerFrame);

}  // namespace
}  // namespace tapline
