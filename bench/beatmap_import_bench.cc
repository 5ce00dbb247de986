// Reading and converting a beatmap of 100,000 hit objects, beside a bare split of the same text into lines
// and pieces: what the lenient reader, the model and the chart record cost above touching every byte.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/chart/import/beatmap_chart_converter.h"
#include "game/chart/import/imported_beatmap.h"

namespace {

// Builds the text in memory from fixed formulas, so every run reads the same bytes. One object in
// ten is a slider with a curve, the rest are plain circles, which exercises both the long and the
// short line shape.
std::string BigBeatmap() {
  std::string text =
      "osu file format v14\n[General]\nAudioFileName: a.wav\n[Metadata]\nTitle:Long Road\n[Difficulty]\n"
      "SliderMultiplier:1.4\n[TimingPoints]\n0,500,4,2,0,60,1,0\n1000,-50,4,2,0,60,0,0\n[HitObjects]\n";
  for (int i = 0; i < 100'000; ++i) {
    // Objects are 120 ms apart, so times rise strictly, from 1000 to 12,000,880 for the last one.
    const int time = 1000 + i * 120;
    // The multipliers scatter positions while the remainders keep x in 0 to 511 and y in 0 to 383:
    // i = 14 gives x = 518 % 512 = 6.
    const std::string x = std::to_string((i * 37) % 512), y = std::to_string((i * 53) % 384);
    if (i % 10 == 0) {
      text += x + "," + y + "," + std::to_string(time) + ",2,0,B|200:100|300:150,2,140\n";
    } else {
      // The last field cycles through 0, 2, 4 and 6.
      text += x + "," + y + "," + std::to_string(time) + ",1," + std::to_string((i % 4) * 2) + "\n";
    }
  }
  return text;
}

// Built on the first call and then shared, so the benchmarks' times refer to the same input.
const std::string& Text() {
  static const std::string text = BigBeatmap();
  return text;
}

void BM_SplitLinesAndPieces(benchmark::State& state) {
  const std::string& text = Text();
  for (auto _ : state) {
    size_t pieces = 0;
    for (size_t start = 0; start < text.size();) {
      size_t end = text.find('\n', start);
      // Covers a last line without a newline; start then passes the end of the text and the loop
      // stops.
      if (end == std::string::npos) end = text.size();
      std::string_view line(text.data() + start, end - start);
      // Counts commas, which forces a look at every character without storing any piece.
      for (char c : line) pieces += c == ',';
      start = end + 1;
    }
    benchmark::DoNotOptimize(pieces);
  }
}
BENCHMARK(BM_SplitLinesAndPieces)->Unit(benchmark::kMillisecond);

void BM_ReadAndBuild(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::kWarning);
  for (auto _ : state) {
    auto model = tapline::ImportedBeatmap::LoadText(Text(), "long.beatmap", true);
    benchmark::DoNotOptimize(model.Ok());
  }
}
BENCHMARK(BM_ReadAndBuild)->Unit(benchmark::kMillisecond);

// Adds the conversion to the reading and building. The source file is written once, ahead of the
// timed loop, and the folder with all output is removed after it.
void BM_ReadBuildAndConvert(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::kWarning);
  const auto folder = std::filesystem::temp_directory_path() / "tapline-beatmap-bench";
  std::filesystem::create_directories(folder);
  const auto path = folder / "long.beatmap";
  engine::Files::WriteAllText(path, Text(), path.parent_path());
  for (auto _ : state) {
    tapline::BeatmapChartConverter converter(path.string(), (folder / "out").string());
    // Points the mixer at a path not meant to exist, so no external program's run time is
    // measured.
    converter.Mixer().program = "/nonexistent/mixer";
    auto converted = converter.Convert("Long Road", "long", false, 100);
    benchmark::DoNotOptimize(converted.Ok());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadBuildAndConvert)->Unit(benchmark::kMillisecond);

}  // namespace
