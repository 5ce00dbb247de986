#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/io/file_fingerprint.h"

namespace {

// The check that a file read again is the one first read: its fingerprint, taken as a picture or a
// clip is loaded (a 16 KiB icon, a 3 MiB song) and again when it is read back.
void BM_FileFingerprint(benchmark::State& state) {
  std::vector<uint8_t> bytes(static_cast<size_t>(state.range(0)) * 1024);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
  for (auto _ : state) benchmark::DoNotOptimize(engine::FileFingerprint::Of(bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_FileFingerprint)->Arg(16)->Arg(3072);

}  // namespace
