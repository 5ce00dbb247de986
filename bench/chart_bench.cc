#include <benchmark/benchmark.h>

#include <chrono>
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
#include "game/gameplay/level_data.h"

namespace tapline {
namespace {

constexpr size_t kChartBytes = 1 << 20;

// A fixed linear congruential sequence, so every run reads the same charts.
struct Sequence {
  uint32_t state;
  uint32_t Next() { return state = state * 1664525u + 1013904223u; }
};

// A section-layout chart of about 1 MB, indented as the chart writer writes it: sections of four beats
// at 150 BPM, notes on both sides, a few held, a few tagged, a tempo change now and then.
std::string SectionChart() {
  nlohmann::ordered_json sections = nlohmann::ordered_json::array();
  Sequence random{7};
  int time = 0;
  const auto text = [&] {
    return nlohmann::ordered_json{
        {"song",
         {{"song", "Bench"}, {"bpm", 150}, {"speed", 1.2}, {"needsVoices", true}, {"notes", sections}}}}
        .dump(2);
  };
  // Measured every 64 sections, so the chart ends within one batch of the size.
  while (sections.size() % 64 != 0 || text().size() < kChartBytes) {
    const size_t index = sections.size();
    nlohmann::ordered_json section = {{"mustHitSection", index % 2 == 1}, {"sectionBeats", 4}};
    if (index % 16 == 15) section.update({{"changeBPM", true}, {"bpm", 160}});
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (int note = 0; note < 8; ++note) {
      const uint32_t r = random.Next();
      nlohmann::ordered_json entry = {time, r >> 29, r % 7 == 0 ? 400 : 0};
      if (r % 11 == 0) entry.push_back("bomb");
      entries.push_back(std::move(entry));
      time += 50 + static_cast<int>(r % 200);
    }
    section["sectionNotes"] = std::move(entries);
    sections.push_back(std::move(section));
  }
  return text();
}

// A minified compact chart of about 1 MB with abbreviated keys: segments of groups of two notes, times
// in seconds; the opponent's side and taps leave their keys out, as the exporter does.
std::string CompactChart() {
  std::string text = R"({"c1":0,"e1":0,"bpm":150,"speed_offset":0,"g1":[)";
  Sequence random{11};
  int milliseconds = 0;
  for (int segment = 0; text.size() < kChartBytes; ++segment) {
    if (segment) text += ',';
    text += R"({"o1":[)";
    for (int group = 0; group < 16; ++group) {
      if (group) text += ',';
      text += '[';
      for (int box = 0; box < 2; ++box) {
        const uint32_t r = random.Next();
        if (box) text += ',';
        text += R"({"h1":)" + std::to_string(r >> 29) + R"(,"b1":)" + std::to_string(milliseconds / 1000) +
                '.' + std::to_string(1000 + milliseconds % 1000).substr(1);
        if (r % 3 == 0) text += R"(,"f1":true)";
        if (r % 17 == 0) text += R"(,"n1":0.4)";
        if (r % 101 == 0) text += R"(,"bpm":160)";
        text += '}';
        milliseconds += 5 + static_cast<int>(r % 20);
      }
      text += ']';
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

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration parses the text with the JSON library and then loads it as a chart, each timed on its
// own; "load/parse" is the ratio of their totals, the figure that counts.
void LoadAgainstParse(benchmark::State& state, const std::string& text) {
  ChartWorld scene;
  engine::TextAsset asset("bench", std::vector<uint8_t>(text.begin(), text.end()));
  double parseTotal = 0;
  double loadTotal = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(nlohmann::json::parse(text));
    parseTotal += MillisecondsSince(start);
    start = std::chrono::steady_clock::now();
    if (!scene.chart->Init(&asset).Ok()) state.SkipWithError("the chart did not load");
    benchmark::DoNotOptimize(scene.chart->boxes.data());
    loadTotal += MillisecondsSince(start);
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["parse_ms"] = parseTotal / iterations;
  state.counters["load_ms"] = loadTotal / iterations;
  state.counters["load/parse"] = loadTotal / parseTotal;
  state.counters["notes"] = static_cast<double>(scene.chart->boxes.size());
  state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_ChartLoadVsParseSectionIndented(benchmark::State& state) {
  static const std::string text = SectionChart();
  LoadAgainstParse(state, text);
}
BENCHMARK(BM_ChartLoadVsParseSectionIndented)->Unit(benchmark::kMillisecond);

void BM_ChartLoadVsParseCompactMinified(benchmark::State& state) {
  static const std::string text = CompactChart();
  LoadAgainstParse(state, text);
}
BENCHMARK(BM_ChartLoadVsParseCompactMinified)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapline
