#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/text_asset.h"
#include "game/catalogue/level_controller.h"
#include "game/chart/level_data.h"

namespace tapline {
namespace {

constexpr size_t kChartBytes = 1 << 20;

// A section-layout chart of about 1 MB: sections of four beats at 150 BPM, notes on both sides, a few
// held, a few tagged, a tempo change now and then.
std::string SectionChart() {
  std::string text =
      R"({"song": {"song": "Bench", "bpm": 150, "speed": 1.2, "needsVoices": true, "notes": [)";
  uint32_t state = 7;
  int time = 0;
  for (int section = 0; text.size() < kChartBytes; ++section) {
    if (section) text += ",";
    text += R"({"mustHitSection": )" + std::string(section % 2 ? "true" : "false") +
            (section % 16 == 15 ? R"(, "changeBPM": true, "bpm": 160)" : "") +
            R"(, "sectionBeats": 4, "sectionNotes": [)";
    for (int note = 0; note < 8; ++note) {
      state = state * 1664525u + 1013904223u;
      if (note) text += ",";
      text += "[" + std::to_string(time) + "," + std::to_string(state >> 29) + "," +
              std::to_string(state % 7 == 0 ? 400 : 0) + (state % 11 == 0 ? R"(,"bomb"])" : "]");
      time += 50 + static_cast<int>(state % 200);
    }
    text += "]}";
  }
  return text + "]}}";
}

// A compact chart of about 1 MB with abbreviated keys: segments of note groups, times in seconds.
std::string CompactChart() {
  std::string text = R"({"c1": 0, "e1": 0, "bpm": 150, "speed_offset": 0, "g1": [)";
  uint32_t state = 11;
  double time = 0;
  for (int segment = 0; text.size() < kChartBytes; ++segment) {
    if (segment) text += ",";
    text += R"({"start_time": 0, "end_time": 0, "o1": [)";
    for (int group = 0; group < 16; ++group) {
      state = state * 1664525u + 1013904223u;
      if (group) text += ",";
      text += R"([{"h1": )" + std::to_string(state >> 29) + R"(, "f1": )" + (group % 2 ? "true" : "false") +
              R"(, "b1": )" + std::to_string(time) + R"(, "n1": )" + (state % 7 == 0 ? "0.4" : "0") +
              R"(, "midi": 60)" + (state % 13 == 0 ? R"(, "bpm": 160)" : "") + "}]";
      time += 0.05 + (state % 200) / 1000.0;
    }
    text += "]}";
  }
  return text + "]}";
}

// A World with a player on the normal difficulty, so loading runs every preparation step.
struct ChartWorld {
  ChartWorld() {
    engine::PlayerPrefs::Use(nullptr);
    world = std::make_unique<engine::World>();
    engine::GameObject::Create("level")->AddComponent<LevelController>()->gameDifficultMode =
        DifficultMode::normal;
    chart = engine::GameObject::Create("chart")->AddComponent<LevelData>();
  }
  std::unique_ptr<engine::World> world;
  LevelData* chart = nullptr;
};

void LoadChart(benchmark::State& state, const std::string& text) {
  ChartWorld scene;
  engine::TextAsset asset("bench", std::vector<uint8_t>(text.begin(), text.end()));
  for (auto _ : state) {
    if (!scene.chart->Init(&asset).Ok()) state.SkipWithError("the chart did not load");
    benchmark::DoNotOptimize(scene.chart->boxes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["notes"] = static_cast<double>(scene.chart->boxes.size());
}

void ParseOnly(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Loading against a bare parse of the same text by the JSON library: the ratio is what counts.
void BM_ChartLoadSection(benchmark::State& state) {
  static const std::string text = SectionChart();
  LoadChart(state, text);
}
BENCHMARK(BM_ChartLoadSection)->Unit(benchmark::kMillisecond);

void BM_ChartParseSectionJsonOnly(benchmark::State& state) {
  static const std::string text = SectionChart();
  ParseOnly(state, text);
}
BENCHMARK(BM_ChartParseSectionJsonOnly)->Unit(benchmark::kMillisecond);

void BM_ChartLoadCompact(benchmark::State& state) {
  static const std::string text = CompactChart();
  LoadChart(state, text);
}
BENCHMARK(BM_ChartLoadCompact)->Unit(benchmark::kMillisecond);

void BM_ChartParseCompactJsonOnly(benchmark::State& state) {
  static const std::string text = CompactChart();
  ParseOnly(state, text);
}
BENCHMARK(BM_ChartParseCompactJsonOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapline
