// The frame that ends a download refused at its cap: a loopback body that never stops, taken until the
// cap (the default 128 MiB, and the 256 MiB a catalogue may take) and then refused, in memory or staged in
// a file, while the world steps frame after frame. `end_ms` is the frame in which the refusal lands and
// `drop_ms` the letting go of the refused request, which the caller's frame pays.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/world.h"
#include "engine/net/download_handler.h"
#include "engine/net/network_system.h"
#include "engine/net/staged_download.h"
#include "engine/net/web_request.h"

namespace {

constexpr size_t kPiece = 64 * 1024;

void RefusedAtTheCap(benchmark::State& state, size_t cap, bool toFile) {
  httplib::Server server;
  const std::string piece(kPiece, '\x5a');
  server.Get("/endless", [&piece](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider(
        "application/octet-stream",
        [&piece](size_t, httplib::DataSink& sink) { return sink.write(piece.data(), piece.size()); });
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&server] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/endless";
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tapline-refusal-bench";

  double worstMs = 0;
  double endMs = 0;
  double dropMs = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::World world;
    world.Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
    engine::StagedDownloadOptions options;
    options.target = folder / "body.bin";
    options.root = folder;
    options.maxBytes = cap;
    std::optional<engine::WebRequest> held(toFile ? engine::DownloadHandlerStagedFile::Request(url, options)
                                                  : engine::WebRequest::Get(url));
    engine::WebRequest& request = *held;
    request.Handler().SetMaxBytes(cap);
    request.Send();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    double lastMs = 0;
    while (!request.IsDone() && std::chrono::steady_clock::now() < limit) {
      const auto start = std::chrono::steady_clock::now();
      world.Step(1.0 / 60);
      lastMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      worstMs = std::max(worstMs, lastMs);
      // Paced as the game's frames are, so the network takes in at most one frame's share each time.
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    endMs = std::max(endMs, lastMs);
    if (!request.IsDone() || request.Outcome() != engine::RequestOutcome::DataProcessingError)
      state.SkipWithError("the body was not refused at its cap");
    const auto dropped = std::chrono::steady_clock::now();
    held.reset();
    dropMs = std::max(
        dropMs,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - dropped).count());
  }
  state.counters["end_ms"] = endMs;
  state.counters["drop_ms"] = dropMs;
  state.counters["max_ms"] = worstMs;
  server.stop();
  serving.join();
  std::filesystem::remove_all(folder);
}

void BM_MemoryBodyRefusedAt128MiB(benchmark::State& state) {
  RefusedAtTheCap(state, engine::DownloadHandler::kDefaultMaxBytes, false);
}
void BM_MemoryBodyRefusedAt256MiB(benchmark::State& state) {
  RefusedAtTheCap(state, size_t{256} << 20, false);
}
void BM_StagedFileRefusedAt128MiB(benchmark::State& state) {
  RefusedAtTheCap(state, engine::DownloadHandler::kDefaultMaxBytes, true);
}
BENCHMARK(BM_MemoryBodyRefusedAt128MiB)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryBodyRefusedAt256MiB)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StagedFileRefusedAt128MiB)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
