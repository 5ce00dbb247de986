#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/events/triggers/beat_trigger.h"
#include "game/events/triggers/beat_trigger_manager.h"
#include "game/events/triggers/time_level_load_trigger_manager.h"
#include "game/events/triggers/time_music_trigger.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"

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

// One frame's walk of the beat manager over 1,000 beat triggers, with the song's beat, step and section
// moving on every frame so each trigger tests all its rules (the lists are empty: the walk is measured, not
// the actions).
void BM_BeatTriggerManagerFrame(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  auto world = std::make_unique<engine::World>();
  auto* music = engine::GameObject::Create("MusicController")->AddComponent<MusicController>();
  engine::GameObject::Create("GameController")->AddComponent<GameController>()->musicController = music;
  auto* manager = engine::GameObject::Create("Managers")->AddComponent<BeatTriggerManager>();
  for (int i = 0; i < kTriggers; ++i) {
    auto* trigger = engine::GameObject::Create("Trigger")->AddComponent<BeatTrigger>();
    trigger->numBeat = 1 + i % 4;
    trigger->numStep = 4;
    trigger->numSection = 2;
  }
  for (auto _ : state) {
    ++music->currentStep;
    music->currentBeat = music->currentStep / 4;
    music->currentSection = music->currentBeat / 4;
    manager->Update();
  }
  state.SetItemsProcessed(state.iterations() * kTriggers);
}
BENCHMARK(BM_BeatTriggerManagerFrame);

}  // namespace
}  // namespace tapline
