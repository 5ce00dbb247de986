#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/remote_config.h"
#include "engine/services/services.h"
#include "game/net/remote/remote_config.h"

namespace tapline {
namespace {

// One load pass over every remote key with the service's answer in force, as the frame the fresh values
// arrive in pays it: with no combined override, and with one of `members` members, which every read
// consults.
void BM_LoadNewConfig(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::kError);
  engine::PlayerPrefs::Use(nullptr);
  nlohmann::json values = {
      {"MAXHEL", "40"}, {"DBSPEED", "6.5"}, {"maColor", "#A0DDFF"}, {"LCOINBRBA", "2,3,4"}};
  nlohmann::json multi = nlohmann::json::object();
  for (int64_t i = 0; i < state.range(0); ++i) multi["KEY" + std::to_string(i)] = std::to_string(i);
  if (state.range(0) > 0) values["MULTI_CONFIG"] = multi.dump();
  auto service = std::make_shared<engine::LocalRemoteConfig>();
  service->SetCachePath(std::filesystem::temp_directory_path() / "tapline-bench-remote-cache.json");
  service->Feed(values);
  service->FetchConfigs({}, {});
  engine::Services::SetRemoteConfig(service);
  for (auto _ : state) RemoteConfig::LoadNewConfig();
  engine::Services::Reset();
  engine::Log::SetMinimumLevel(engine::LogLevel::kInfo);
}
BENCHMARK(BM_LoadNewConfig)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapline
