#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/debug_logger.h"
#include "game/core/game_object_pool.h"
#include "game/core/singleton.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

class BenchManager : public Singleton<BenchManager> {};

// Managers are read from many places every frame: the common path is the lock and the handle check.
void BM_SingletonInstance(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  engine::World world;
  BenchManager::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(BenchManager::Instance());
}
BENCHMARK(BM_SingletonInstance);

// With debug mode off a call must cost one flag test, whatever the message.
void BM_DebugLoggerOff(benchmark::State& state) {
  PlayerDataStore::IsDebugMode = false;
  const double value = 12.5;
  for (auto _ : state) DebugLogger::Log(value);
}
BENCHMARK(BM_DebugLoggerOff);

// Notes come from and go back to a pool many times per second: one hand-out and return with
// `range` copies in use, as the duplicate checks look through the lists.
void BM_PoolGetRelease(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  engine::World world;
  engine::GameObject* holder = engine::GameObject::Create("notes");
  engine::GameObject* note = engine::GameObject::Create("note");
  note->GetTransform()->SetParent(holder->GetTransform());
  GameObjectPool pool;
  for (int64_t i = 0; i <= state.range(0); ++i) pool.CreateInstance(note, holder->GetTransform());
  for (int64_t i = 0; i < state.range(0); ++i) pool.Get(false);
  for (auto _ : state) {
    engine::GameObject* copy = pool.Get(false);
    pool.Release(copy, false);
  }
}
BENCHMARK(BM_PoolGetRelease)->Arg(16)->Arg(256);

}  // namespace
}  // namespace tapline
