#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/music_controller.h"

namespace tapline {
namespace {

constexpr int kNotes = 10000;
constexpr int kTags = 8;

// The warm-up's counts for a 10,000-note chart of 8 tags: for each tag, its short and its long notes over
// one travel time. Notes come every 50 ms, every fifth held for 0.4 s.
void BM_PoolSizing(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  auto world = std::make_unique<engine::World>();
  engine::GameObject* clock = engine::GameObject::Create("MusicController");
  auto* music = clock->AddComponent<MusicController>();
  auto* chart = clock->AddComponent<LevelData>();
  chart->boxes.resize(kNotes);
  for (int i = 0; i < kNotes; ++i) {
    BoxBaseData& note = chart->boxes[static_cast<size_t>(i)];
    note.start_time = 0.05f * static_cast<float>(i);
    note.length = i % 5 == 0 ? 0.4f : 0;
    note.note_tag = i % kTags == 0 ? std::string() : "tag" + std::to_string(i % kTags);
  }
  music->levelData = chart;
  for (auto _ : state) {
    int total = 0;
    for (int tag = 0; tag < kTags; ++tag) {
      const std::string name = tag == 0 ? std::string() : "tag" + std::to_string(tag);
      total += music->GetMaxNoteByTag(name, MusicController::kShortNotes, 1.7f);
      total += music->GetMaxNoteByTag(name, MusicController::kLongNotes, 1.7f);
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_PoolSizing);

}  // namespace
}  // namespace tapline
