/*
 * Times the stage list over a large song catalogue, first building its entries and then filtering
 * them as text is typed. Both benchmarks construct a StageCatalogue outside the timed loop and
 * call Start by hand, since the world is never stepped here. Start has to run before a search,
 * which filters the entries it made.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/menus/browse/custom/map_select.h"

namespace tapline {
namespace {

constexpr int kSongs = 5000;
constexpr int kSongsPerWeek = 10;

// 5,000 songs in 500 weeks, each offering its stage, and a stage list over them (no view).
struct StageCatalogue {
  engine::World world;
  SongData data;
  MapSelect* maps = nullptr;

  StageCatalogue() {
    engine::PlayerPrefs::Use(nullptr);
    for (int i = 0; i < kSongs; ++i) {
      auto song = std::make_shared<Song>();
      song->id = "song" + std::to_string(i);
      song->weekId = "week" + std::to_string(i / kSongsPerWeek);
      // 5,000 and 7919 share no factor, so the numbers 0 to 4999 each appear once, in scattered
      // order: song1 gets 2919, song2 gets 838. The largest product, 4999 * 7919, is about 39.6
      // million and fits an int.
      song->songName = "Stage of the night " + std::to_string(i * 7919 % kSongs);
      song->singer = i % 3 == 0 ? "Mira" : i % 3 == 1 ? "Orin" : "Vex";
      data.listSong.push_back(song);
    }
    auto* level = engine::GameObject::Create("level")->AddComponent<LevelController>();
    level->PrepareListSong(engine::Ref<SongData>(&data));
    maps = engine::GameObject::Create("maps")->AddComponent<MapSelect>();
    maps->selectId = "MAP-";
  }
};

// The list's first frame: the entries and their search keys.
void BM_MapListEntries(benchmark::State& state) {
  StageCatalogue catalogue;
  for (auto _ : state) {
    catalogue.maps->Start();
    benchmark::DoNotOptimize(catalogue.maps->allSongs.data());
  }
  state.SetLabel(std::to_string(catalogue.maps->allSongs.size()) + " entries");
}
BENCHMARK(BM_MapListEntries)->Unit(benchmark::kMillisecond);

// "night 42" typed one key at a time, each key filtering every entry.
void BM_MapSearchTypedKeyByKey(benchmark::State& state) {
  StageCatalogue catalogue;
  catalogue.maps->Start();
  const std::string typed = "night 42";
  // One pass is eight searches, "n" up to "night 42". Every name contains "night ", so the names
  // first differ at the seventh key; 111 of them contain the full text: 42, 420 to 429 and 4200 to
  // 4299.
  for (auto _ : state) {
    for (size_t length = 1; length <= typed.size(); ++length)
      catalogue.maps->OnSearchValueChanged(typed.substr(0, length));
    benchmark::DoNotOptimize(catalogue.maps->shownSongs.data());
  }
  state.SetLabel(std::to_string(catalogue.maps->shownSongs.size()) + " shown");
}
BENCHMARK(BM_MapSearchTypedKeyByKey)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapline
