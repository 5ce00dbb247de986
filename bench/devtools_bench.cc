// What the developer tools cost: a frame of play with the frame-rate overlay (its debug lines on) and both
// time bars beside the same frame without them, and the desktop chart loader on a 1 MB chart beside a bare
// parse of the same text (the ratio is the loader's own work).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/song.h"
#include "game/chart/async_chart_loader.h"
#include "game/core/game_config.h"
#include "game/cosmetics/skills/skill_kinds.h"
#include "game/devtools/debug_music_timebar.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/fps_counter.h"
#include "game/gameplay/hud/music_time_bar.h"
#include "game/scenes/game_scene.h"
#include "game/storage/player_data_store.h"
#include "tests/game/gameplay/gameplay_scene.h"

namespace tapline {
namespace {

constexpr double kFrame = 1.0 / 120.0;
constexpr float kGap = 0.05f;
constexpr int kNotes = 2000;
constexpr float kAudioSeconds = 120;

// One 120 Hz frame of automatic play per iteration; range(0) 1 keeps the overlay (in debug mode, refreshing
// every frame) and both time bars, 0 removes them before the song starts.
void BM_FrameWithDeveloperHud(benchmark::State& state) {
  const bool tools = state.range(0) == 1;
  engine::PlayerPrefs::Use(nullptr);
  PlayerDataStore::IsDebugMode = tools;
  auto world = std::make_unique<engine::World>();
  engine::Screen::SetResolution(8, 8);
  auto scene = std::make_unique<testing::GameplayScene>(ComposeGameScene(nullptr));
  GameConfig::AUTO_PLAY = true;
  AutoPlaySkill::TRIGGERED_AUTO_PLAY = true;
  if (tools) {
    for (FpsCounter* overlay : engine::FindObjectsOfType<FpsCounter>(true)) overlay->hudRefreshRate = 0;
    for (MusicTimeBar* bar : engine::FindObjectsOfType<MusicTimeBar>(true))
      bar->GetGameObject()->SetActive(true);
  } else {
    for (FpsCounter* overlay : engine::FindObjectsOfType<FpsCounter>(true))
      engine::DestroyImmediate(overlay->GetGameObject());
    for (MusicTimeBar* bar : engine::FindObjectsOfType<MusicTimeBar>(true))
      engine::DestroyImmediate(bar->GetGameObject());
  }
  world->Step(kFrame);
  Song song;
  song.id = "bench";
  scene->StartSong(song, testing::DenseChart(kNotes, kGap), kAudioSeconds);
  scene->health->MAX_HEALTH = 1e9f;
  for (int i = 0; i < 1200 && !scene->IsMusicPlaying(); ++i) world->Step(kFrame);
  if (!scene->IsMusicPlaying()) state.SkipWithError("the song is not playing");
  for (auto _ : state) world->Step(kFrame);
  state.counters["tools"] = tools ? 1 : 0;
  scene.reset();
  world.reset();
  GameConfig::AUTO_PLAY = false;
  AutoPlaySkill::TRIGGERED_AUTO_PLAY = false;
  PlayerDataStore::IsDebugMode = false;
}
BENCHMARK(BM_FrameWithDeveloperHud)
    ->ArgName("tools")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2400)
    ->Unit(benchmark::kMicrosecond);

// A chart of about 1 MB in the flat layout: sections of sixteen notes.
std::string MegabyteChart() {
  nlohmann::json sections = nlohmann::json::array();
  std::string text;
  for (int section = 0; text.size() < 1'000'000; ++section) {
    nlohmann::json notes = nlohmann::json::array();
    for (int note = 0; note < 16; ++note)
      notes.push_back({section * 2000.0 + note * 125.0, note % 8, note % 5 == 0 ? 250.0 : 0.0});
    sections.push_back({{"lengthInSteps", 16},
                        {"bpm", 120},
                        {"changeBPM", false},
                        {"mustHitSection", section % 2 == 0},
                        {"typeOfSection", 0},
                        {"sectionNotes", notes}});
    if (section % 64 == 0) text = nlohmann::json({{"song", "Lantern Way"}, {"notes", sections}}).dump();
  }
  return nlohmann::json({{"song", "Lantern Way"}, {"notes", sections}}).dump();
}

const std::filesystem::path& ChartFile() {
  static const std::filesystem::path file = [] {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "tapline-devtools-bench-chart.json";
    (void)engine::Files::WriteAllText(path, MegabyteChart(), path.parent_path());
    return path;
  }();
  return file;
}

void BM_ChartLoadAsync(benchmark::State& state) {
  const std::string path = ChartFile().string();
  for (auto _ : state) {
    auto task = AsyncChartLoader::LoadAsync(path);
    benchmark::DoNotOptimize(task->GetResult().Ok());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(ChartFile())));
}
BENCHMARK(BM_ChartLoadAsync)->Unit(benchmark::kMillisecond);

// The same file read and parsed into a JSON tree, and nothing more.
void BM_ChartBareParse(benchmark::State& state) {
  for (auto _ : state) {
    const auto text = engine::Files::ReadAllText(ChartFile());
    benchmark::DoNotOptimize(nlohmann::json::parse(text.Value(), nullptr, false).is_object());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(ChartFile())));
}
BENCHMARK(BM_ChartBareParse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapline
