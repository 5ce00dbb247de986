#include <benchmark/benchmark.h>

#include <string>

#include "engine/formats/json_tree.h"
#include "engine/formats/xml_document.h"

namespace {

// A chart in the sectioned layout: `sections` sections of 16 notes, each note [time, lane, length].
std::string MakeChart(int sections) {
  std::string text = R"({"song":{"song":"Bench","bpm":150,"speed":2.4,"needsVoices":true,"notes":[)";
  for (int s = 0; s < sections; ++s) {
    if (s) text += ',';
    text += R"({"mustHitSection":)" + std::string(s % 2 ? "true" : "false") +
            R"(,"lengthInSteps":16,"sectionNotes":[)";
    for (int n = 0; n < 16; ++n) {
      if (n) text += ',';
      text += '[' + std::to_string(s * 1600 + n * 100) + ".5," + std::to_string(n % 8) + ',' +
              std::to_string(n % 3 ? 0 : 250) + ']';
    }
    text += "]}";
  }
  return text + "]}}";
}

// Chart loading reads the whole tree once.
void BM_JsonTreeParseChart(benchmark::State& state) {
  const std::string chart = MakeChart(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto tree = engine::JsonNode::Parse(chart);
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(chart.size()));
}
BENCHMARK(BM_JsonTreeParseChart)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond);

// Tags are compared by their written form, once per item.
void BM_JsonTreeWriteChart(benchmark::State& state) {
  const auto tree = engine::JsonNode::Parse(MakeChart(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    std::string text = tree.Value().ToJsonText();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_JsonTreeWriteChart)->Arg(1024)->Unit(benchmark::kMillisecond);

// A sprite-sheet atlas of `count` frames, read for every character and note skin.
void BM_XmlAtlasFrames(benchmark::State& state) {
  std::string text = R"(<?xml version="1.0"?><TextureAtlas imagePath="sheet.png">)";
  for (int i = 0; i < state.range(0); ++i)
    text += R"(<SubTexture name="idle)" + std::to_string(i) +
            R"(" x="12" y="40" width="300" height="280" frameX="-3" frameY="-1"/>)";
  text += "</TextureAtlas>";
  for (auto _ : state) {
    auto document = engine::XmlDocument::Parse(text);
    int sum = 0;
    for (const auto& frame : document.Value().Descendants("SubTexture")) sum += frame.AttributeInt("width");
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_XmlAtlasFrames)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
