// A downloaded catalogue of growing size read as the game reads one, replacing a shown one of that size:
// the text parsed, its records read and its songs checked off the frame thread, the rest in frame-thread
// slices, and the song lists and weeks built and swapped in (a big catalogue's on a worker). Counters: the
// load's time, the longest frame-thread step (the frame it would hold up; of them longest_slice_ms is the
// reader's and the sweep's), and the peak and retained memory (resident set, from the kernel's high-water
// mark) it takes; time and memory should grow linearly. Then the shown catalogue is rebuilt (free play's
// refresh): the longest frame from the request to the swap, and the time until the swap.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/data_assets.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_catalogue_reader.h"
#include "game/catalogue/song_data.h"
#include "game/catalogue/song_data_loader_controller.h"

namespace tapline {
namespace {

constexpr int kSongsPerWeek = 10;

// N songs in weeks of ten, each week naming the next as the server's relations do.
std::string CatalogueText(int songs) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < songs; ++i) {
    const std::string week = "week" + std::to_string(i / kSongsPerWeek);
    list.push_back({{"id", "song" + std::to_string(i)},
                    {"weekId", week},
                    {"songName", "Song of the night " + std::to_string(i)},
                    {"singer", i % 2 ? "Mira" : "Orin"},
                    {"bpm", 100 + i % 80},
                    {"createdDate", "2026-01-01"},
                    {"gameType", "VANTOR"},
                    {"unlockType", "ALL"}});
  }
  nlohmann::json relations = nlohmann::json::array();
  for (int week = 0; week + 1 < songs / kSongsPerWeek; ++week) {
    const std::string next = "week" + std::to_string(week + 1);
    relations.push_back({{"weekId", "week" + std::to_string(week)},
                         {"nextWeeksId", {next}},
                         {"nextWeeksIdCanUnlock", {next}}});
  }
  return nlohmann::json{{"$type", "SongData"}, {"listSong", list}, {"weeksRelationships", relations}}.dump();
}

// Kilobytes of a "VmRSS:"-style line of /proc/self/status.
double StatusKilobytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size()));
  return 0;
}

// Hands freed heap back to the system and starts the kernel's peak resident set afresh at the current one,
// so what an earlier, freed run held is not counted nor reused unseen.
void ResetPeakMemory() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_LoadDownloadedCatalogue(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::kError);
  engine::PlayerPrefs::Use(nullptr);
  engine::DataAssets::RegisterType<SongData>();
  const int songs = static_cast<int>(state.range(0));
  const std::string text = CatalogueText(songs);
  using Clock = std::chrono::steady_clock;
  const auto since = [](Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  double seconds = 0, longestFrame = 0, longestSlice = 0, peakKb = 0, retainedKb = 0;
  double longestRebuildFrame = 0, rebuildSeconds = 0;
  for (auto _ : state) {
    engine::World world;
    LevelController* level = engine::GameObject::Create("level")->AddComponent<LevelController>();
    // A catalogue of the same size is shown already, as when a download replaces the cached one.
    SongCatalogueReader shownReader{std::string(text), {}};
    shownReader.StepToEnd();
    std::unique_ptr<SongData> shown = std::move(shownReader.Take()).Value();
    level->PrepareListSong(engine::Ref<SongData>(shown.get()));
    while (level->IsListingSongData()) world.Step(1.0 / 60);
    ResetPeakMemory();
    const double before = StatusKilobytes("VmRSS:");
    const auto start = Clock::now();
    // As the loader does: the reader's frame-thread slices, one per frame, then the checks and the lists.
    SongCatalogueReader reader{std::string(text), SongDataLoaderController::SongCheck()};
    for (bool done = false; !done;) {
      const auto frame = Clock::now();
      done = reader.Step();
      longestSlice = std::max(longestSlice, since(frame));
      if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto last = Clock::now();
    engine::Result<std::unique_ptr<SongData>> catalogue = reader.Take();
    if (!catalogue || !reader.Checked()) {
      state.SkipWithError("the catalogue does not read");
      return;
    }
    // The hand-over, then frames until the lists are swapped in, sweeping as the loader does.
    level->PrepareListSong(engine::Ref<SongData>(catalogue.Value().get()));
    bool swept = catalogue.Value()->ClearExpiredSongAssets(SongCatalogueReader::kSongsPerStep);
    longestFrame = std::max({longestFrame, longestSlice, since(last)});
    while (!swept || level->IsListingSongData()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const auto frame = Clock::now();
      world.Step(1.0 / 60);
      if (!swept) {
        const auto sweep = Clock::now();
        swept = catalogue.Value()->ClearExpiredSongAssets(SongCatalogueReader::kSongsPerStep);
        longestSlice = std::max(longestSlice, since(sweep));
      }
      longestFrame = std::max(longestFrame, since(frame));
    }
    longestFrame = std::max(longestFrame, longestSlice);
    seconds += since(start);
    peakKb += StatusKilobytes("VmHWM:") - before;
    malloc_trim(0);
    retainedKb += StatusKilobytes("VmRSS:") - before;
    // The shown catalogue rebuilt, as free play's refresh and the remote configuration's arrival ask.
    const auto asked = Clock::now();
    level->PrepareListSong(level->songData);
    longestRebuildFrame = std::max(longestRebuildFrame, since(asked));
    while (level->IsListingSongData()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const auto frame = Clock::now();
      world.Step(1.0 / 60);
      longestRebuildFrame = std::max(longestRebuildFrame, since(frame));
    }
    rebuildSeconds += since(asked);
    benchmark::DoNotOptimize(level->weeksInfo.data());
    level->songData = nullptr;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["load_ms"] = seconds * 1000 / runs;
  state.counters["longest_frame_ms"] = longestFrame * 1000;
  state.counters["longest_slice_ms"] = longestSlice * 1000;
  state.counters["peak_MiB"] = peakKb / 1024 / runs;
  state.counters["retained_MiB"] = retainedKb / 1024 / runs;
  state.counters["weeks"] = songs / kSongsPerWeek;
  state.counters["rebuild_frame_ms"] = longestRebuildFrame * 1000;
  state.counters["rebuild_ms"] = rebuildSeconds * 1000 / runs;
}
BENCHMARK(BM_LoadDownloadedCatalogue)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A start with a big built-in catalogue: the level controller's creation (Home shows with empty lists),
// then frames until the lists are filled. Counters: the creation's step, the longest frame after it, the
// time until the lists are in, and the peak memory.
void BM_StartWithBigBuiltInCatalogue(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::kError);
  engine::PlayerPrefs::Use(nullptr);
  engine::DataAssets::RegisterType<SongData>();
  const int songs = static_cast<int>(state.range(0));
  const std::filesystem::path assets =
      std::filesystem::temp_directory_path() / ("tapline_built_in_" + std::to_string(getpid()));
  std::filesystem::create_directories(assets);
  std::ofstream(assets / "SongData.json") << CatalogueText(songs);
  engine::Resources::SetRoot(assets);
  using Clock = std::chrono::steady_clock;
  const auto since = [](Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  double creation = 0, longestFrame = 0, listed = 0, peakKb = 0;
  for (auto _ : state) {
    engine::World world;
    ResetPeakMemory();
    const double before = StatusKilobytes("VmRSS:");
    const auto start = Clock::now();
    LevelController* level = engine::GameObject::Create("level")->AddComponent<LevelController>();
    creation = std::max(creation, since(start));
    while (level->IsReadingBuiltInSongData() || level->IsListingSongData()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const auto frame = Clock::now();
      world.Step(1.0 / 60);
      longestFrame = std::max(longestFrame, since(frame));
    }
    listed += since(start);
    peakKb += StatusKilobytes("VmHWM:") - before;
    if (level->listSong.size() != static_cast<size_t>(songs)) state.SkipWithError("the lists did not fill");
  }
  engine::Resources::Unload(engine::Resources::Load<SongData>("SongData"));
  engine::Resources::SetRoot({});
  std::filesystem::remove_all(assets);
  const double runs = static_cast<double>(state.iterations());
  state.counters["creation_ms"] = creation * 1000;
  state.counters["longest_frame_ms"] = longestFrame * 1000;
  state.counters["listed_ms"] = listed * 1000 / runs;
  state.counters["peak_MiB"] = peakKb / 1024 / runs;
}
BENCHMARK(BM_StartWithBigBuiltInCatalogue)->Arg(60'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapline
