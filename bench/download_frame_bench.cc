// What a song's stage download costs the frames it runs in: a 64 MiB bundle from a loopback server,
// staged, verified, committed and opened, while the world steps frame after frame.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/bundle/asset_bundle.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/net/network_system.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/song.h"
#include "game/downloads/asset_delivery_download.h"
#include "tests/engine/bundle/zip_builder.h"

namespace {

std::string NoiseBundle(size_t bytes) {
  // The fixed seed gives the same bytes on every run, and noise hardly compresses, so the bundle
  // stays near its nominal size.
  std::mt19937 noise(11);
  std::string track(bytes, '\0');
  for (char& byte : track) byte = static_cast<char>(noise());
  const std::vector<uint8_t> zip = engine::testing::BuildZip(
      {{"stage.json", R"({"name": "Stage"})"},
       {"track.bytes", track, true},
       {"manifest.json", R"({"name": "bench-stage", "assets": [{"name": "stage.json", "kind": "template"},)"
                         R"( {"name": "track.bytes", "kind": "bytes"}]})"}});
  return {zip.begin(), zip.end()};
}

struct Host : engine::Component {};

// Waits for inner to finish and then sets done, which lets a plain loop outside the coroutine see
// the end. The flag is held by reference and must outlive the coroutine's last step.
engine::Routine RunThenMark(engine::Routine inner, bool& done) {
  co_yield std::move(inner);
  done = true;
}

void BM_FramesWhileA64MiBStageDownloads(benchmark::State& state) {
  const std::string body = NoiseBundle(size_t{64} << 20);
  httplib::Server server;
  server.Get("/stage", [&body](const httplib::Request&, httplib::Response& response) {
    response.set_header("ETag", "\"bench-stage-1\"");
    response.set_content(body, "application/octet-stream");
  });
  // Binding comes before the thread starts, so the port is known for the URLs below; listening
  // blocks and therefore needs its own thread.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&server] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tapline-download-bench";
  std::filesystem::remove_all(folder);
  engine::DataFolder::SetRoot(folder);
  engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPreferenceStore>());
  tapline::Song song;
  song.id = "bench";
  song.songName = "Bench";
  song.isIncludeInBuild = false;
  // Every URL entry points at the one server, so whichever entry the download picks leads to the
  // same bundle.
  for (tapline::SongUrl& url : song.songUrlCollection().SongUrls())
    url.assetUrl = "http://127.0.0.1:" + std::to_string(port) + "/stage";

  double worstMs = 0;
  double totalMs = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    // Each pass gets a new world, so the loopback permission is set again, and the bundles folder
    // is emptied so that no pass finds files an earlier one left there.
    engine::World world;
    world.Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
    std::filesystem::remove_all(folder / "bundles");
    bool done = false;
    engine::GameObject::Create("host")->AddComponent<Host>()->StartCoroutine(RunThenMark(
        tapline::AssetDeliveryDownload::Instance()->CheckAndDownloadMap(song, true, true, nullptr), done));
    // A download that stalls ends in an error after 120 seconds rather than hanging the run.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done && std::chrono::steady_clock::now() < limit) {
      const auto start = std::chrono::steady_clock::now();
      world.Step(1.0 / 60);
      // Taken before the sleep, so the counters hold step time alone, while the benchmark's own
      // time includes the pacing. A step of 5 ms is followed by a sleep of about 11.7 ms, one over
      // 16.667 ms by none.
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      worstMs = std::max(worstMs, ms);
      // Paced as the game's frames are, so the network takes in at most one frame's share each time.
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
      totalMs += ms;
      ++frames;
    }
    // done only says that the coroutine ended, so the stage is checked as well.
    if (!done || !tapline::AssetDeliveryDownload::Instance()->IsLoaded(song)) state.SkipWithError("no stage");
    engine::AssetBundle::UnloadAll(false);
  }
  // Frames are summed over all passes: 600 frames in 2 passes would report 300, while the mean
  // divides by all 600.
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["mean_ms"] = frames ? totalMs / static_cast<double>(frames) : 0;
  state.counters["max_ms"] = worstMs;
  // The stop makes the listening call return; without it the join would wait forever.
  server.stop();
  serving.join();
  engine::DataFolder::SetRoot({});
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FramesWhileA64MiBStageDownloads)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
