#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/services/ad_panel.h"
#include "engine/services/analytics.h"
#include "engine/services/services.h"
#include "engine/services/simulated_ads.h"
#include "game/ads/ads_manager.h"
#include "game/core/analytics_hub.h"
#include "game/scenes/ads_hooks.h"
#include "game/scenes/game_scenes.h"
#include "tests/engine/io/temp_folder.h"

namespace tapline {
namespace {

constexpr double kFrame = 1.0 / 60;

// A drawn 9:16 frame with nothing in it: what the ad layer's frame is measured beside.
void BM_EmptyFrame(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  engine::Screen::SetResolution(540, 960);
  engine::World world;
  world.Service<engine::Renderer>();
  world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
  engine::Screen::Reset();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// The same frame with the ad layer: the ad manager on the test network with every kind loaded, at rest
// (argument 0) or with a rewarded ad's panel up, counting down and drawn over the screen (argument 1).
void BM_AdLayerFrame(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  engine::Screen::SetResolution(540, 960);
  engine::Services::Reset();
  // The watch outlasts the run, so the panel stays up and counting.
  engine::Services::SetAds(std::make_shared<engine::SimulatedAds>(
      engine::SimulatedAdsOptions{.loadSeconds = 0, .watchSeconds = 86400, .closeSeconds = 0}));
  engine::World world;
  world.Service<engine::Renderer>();
  RegisterGameContent();
  ConnectAds();
  AdsManager::Instance();
  for (int i = 0; i < 10; ++i) world.Step(kFrame);
  const bool panel = state.range(0) != 0;
  if (panel) AdsManager::Instance()->ShowRewardedAd([] {}, [] {}, [] {}, false, std::nullopt);
  for (int i = 0; i < 3; ++i) world.Step(kFrame);
  if (engine::AdPanel::State().visible != panel) state.SkipWithError("the rewarded panel is not as asked");
  for (auto _ : state) world.Step(kFrame);
  engine::AdPanel::Reset();
  engine::Services::Reset();
  engine::Screen::Reset();
}
BENCHMARK(BM_AdLayerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 10,000 hub events of every kind into the desktop sink, each kept and appended to its log; reported per
// event.
void BM_HubEventsIntoTheSink(benchmark::State& state) {
  constexpr int kEvents = 10000;
  engine::testing::TempFolder folder;
  engine::Services::Reset();
  for (auto _ : state) {
    state.PauseTiming();
    auto sink = std::make_shared<engine::LocalAnalytics>();
    sink->SetLogPath(folder / "analytics.jsonl");
    engine::Services::SetAnalytics(sink);
    state.ResumeTiming();
    for (int i = 0; i < kEvents; i += 4) {
      AnalyticsHub::Instance().GameEvents().LogPlayStart("FreePlay_song_index_3");
      AnalyticsHub::Instance().GameEvents().LogDesignEvent("DownloadSongFail:lantern-walk", 1);
      AnalyticsHub::Instance().ChallengeEvents().LogStartedChallenge("opening", "step-2");
      AnalyticsHub::Instance().NavigationMenu().LogMenuClick("FreePlay");
    }
    state.PauseTiming();
    std::filesystem::remove(folder / "analytics.jsonl");
    std::filesystem::remove(folder / "analytics.jsonl.1");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kEvents);
  state.counters["per_event"] = benchmark::Counter(
      kEvents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  engine::Services::Reset();
}
BENCHMARK(BM_HubEventsIntoTheSink)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapline
