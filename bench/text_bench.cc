#include <benchmark/benchmark.h>

#include "engine/text/number_format.h"
#include "engine/text/number_parse.h"
#include "engine/text/text_format.h"

namespace engine {
namespace {

// The HUD rewrites its score, combo and accuracy texts every frame.
void BM_FloatDefaultText(benchmark::State& state) {
  float value = 0.123456f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NumberFormat::ToString(value));
    value += 1.0f;
  }
}
BENCHMARK(BM_FloatDefaultText);

void BM_ScoreCustomFormat(benchmark::State& state) {
  int score = 1234567;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NumberFormat::Format(score, "#,###0"));
    ++score;
  }
}
BENCHMARK(BM_ScoreCustomFormat);

void BM_CompositeHudLine(benchmark::State& state) {
  int combo = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TextFormat::Format("{0}x  {1:0.00}%", combo, 98.765f));
    ++combo;
  }
}
BENCHMARK(BM_CompositeHudLine);

// Chart loading reads thousands of note times.
void BM_ParseFloat(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(NumberParse::ParseFloat("1234.5678"));
}
BENCHMARK(BM_ParseFloat);

}  // namespace
}  // namespace engine
