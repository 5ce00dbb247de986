#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/font/font_system.h"
#include "engine/prefs/player_prefs.h"

namespace {

constexpr int kTexts = 500;

// Short labels of the kind a song list shows, mixing scripts so the fallback chain is exercised.
std::string Label(int serial) {
  static const char* kWords[] = {"Song",    "Tiếng Việt", "日本語",     "한국어",
                                 "Русский", "简体中文",   "<b>Hard</b>"};
  return std::string(kWords[serial % 7]) + " " + std::to_string(serial);
}

engine::TextStyle LabelStyle() {
  engine::TextStyle style;
  style.fontSize = 28;
  style.alignment = engine::TextAnchor::MiddleLeft;
  return style;
}

// Cache misses: every text is new, so each is parsed, laid out and drawn into a texture.
void BM_RenderDistinctTexts(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  engine::World world;
  engine::FontSystem& fonts = world.Service<engine::FontSystem>();
  const engine::TextStyle style = LabelStyle();
  int serial = 0;
  for (auto _ : state)
    for (int i = 0; i < kTexts; ++i) benchmark::DoNotOptimize(fonts.Render(Label(serial++), style, 320, 48));
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_RenderDistinctTexts)->Unit(benchmark::kMillisecond);

// Cache hits: what a screen of labels costs per frame once drawn.
void BM_RenderCachedTexts(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  engine::World world;
  engine::FontSystem& fonts = world.Service<engine::FontSystem>();
  const engine::TextStyle style = LabelStyle();
  std::vector<std::string> labels;
  for (int i = 0; i < kTexts; ++i) labels.push_back(Label(i));
  for (const std::string& label : labels) fonts.Render(label, style, 320, 48);
  for (auto _ : state)
    for (const std::string& label : labels) benchmark::DoNotOptimize(fonts.Render(label, style, 320, 48));
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_RenderCachedTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
