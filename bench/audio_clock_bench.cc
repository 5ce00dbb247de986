#include <benchmark/benchmark.h>

#include "tests/engine/audio/clock_errors.h"

namespace engine {
namespace {

// The song clock against what a virtual device plays when its callbacks come up to range(0) ms early or
// late: one iteration is three minutes of simulated play in frames of 1 to 50 ms. The time is what the
// simulation costs; the counters are the clock's error at every frame (max_ms, mean_ms), the frames over
// 1 ms and went_back (1 if the clock ever decreased).
void BM_SongClockUnderJitter(benchmark::State& state) {
  testing::ClockErrors errors;
  for (auto _ : state)
    errors = testing::MeasureClockErrors(static_cast<double>(state.range(0)) / 1000, 180, 3);
  state.counters["max_ms"] = errors.maxMs;
  state.counters["mean_ms"] = errors.meanMs;
  state.counters["over_1ms"] = errors.framesOverOneMs;
  state.counters["went_back"] = errors.wentBack ? 1 : 0;
}
BENCHMARK(BM_SongClockUnderJitter)
    ->ArgName("jitter_ms")
    ->Arg(0)
    ->Arg(3)
    ->Arg(9)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
