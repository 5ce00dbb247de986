#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"

namespace engine {
namespace {

// A frame that reads and writes a few settings, the cache alone: the cost game code pays per call.
void BM_PrefsCachedReadWrite(benchmark::State& state) {
  PlayerPrefs::Use(nullptr);
  for (auto _ : state) {
    PlayerPrefs::SetInt("combo", static_cast<int>(state.iterations()));
    benchmark::DoNotOptimize(PlayerPrefs::GetInt("combo"));
    benchmark::DoNotOptimize(PlayerPrefs::GetFloat("musicVolume", 1.0f));
  }
}
BENCHMARK(BM_PrefsCachedReadWrite);

// The end-of-frame commit of N changed keys into the SQLite file: what a frame that saves costs the main
// thread (one transaction; with synchronous=NORMAL no fsync outside checkpoints).
void BM_PrefsEndFrameCommit(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "tapline-bench-XXXXXX").string();
  if (!::mkdtemp(folder.data())) {
    state.SkipWithError("cannot make a temp folder");
    return;
  }
  auto store = SqlitePreferenceStore::Open(folder);
  if (!store) {
    state.SkipWithError(store.ErrorMessage().c_str());
    return;
  }
  PlayerPrefs::Use(std::move(store).Value());
  std::vector<std::string> keys;
  for (int64_t i = 0; i < state.range(0); ++i) keys.push_back("key" + std::to_string(i));
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (const std::string& key : keys) PlayerPrefs::SetInt(key, value);
    PlayerPrefs::EndFrame();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  PlayerPrefs::Use(nullptr);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsEndFrameCommit)->Arg(1)->Arg(32)->Arg(1000);

}  // namespace
}  // namespace engine
