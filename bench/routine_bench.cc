#include <benchmark/benchmark.h>

#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"

namespace engine {
namespace {

Routine EveryFrame() {
  while (true) co_yield nullptr;
}

Routine Sleeping() {
  while (true) co_yield Wait::Seconds(1e6f);
}

// One frame's Tick over many hosted routines: half resume, half only check their clock.
void BM_TickManyRoutines(benchmark::State& state) {
  Time::Reset();
  RoutineScheduler scheduler;
  for (int64_t i = 0; i < state.range(0); ++i) {
    scheduler.Start({static_cast<uint64_t>(i), 0}, i % 2 ? EveryFrame() : Sleeping());
  }
  for (auto _ : state) {
    Time::State().Advance(1.0 / 60);
    scheduler.Tick();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Time::Reset();
}
BENCHMARK(BM_TickManyRoutines)->Arg(100)->Arg(10000);

Routine Chain(int depth) {
  if (depth > 0) co_yield Chain(depth - 1);
  co_yield nullptr;
}

// Entering and leaving nested routines: one frame allocation and one resume per level.
void BM_NestedChain(benchmark::State& state) {
  for (auto _ : state) {
    Routine routine = Chain(static_cast<int>(state.range(0)));
    while (routine.MoveNext()) {
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NestedChain)->Arg(1000);

}  // namespace
}  // namespace engine
