#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "engine/services/device.h"
#include "engine/services/main_thread_dispatcher.h"
#include "engine/services/remote_config.h"
#include "engine/services/services.h"
#include "game/net/remote/remote_config.h"

namespace {

// A private folder for the configuration file and its cache, in memory where the system has it.
std::filesystem::path Folder() {
  const std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  std::string pattern = (base / "tapline-remote-config-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// The keys whose text the game reads in a way of its own, and one of each accessor's type.
constexpr const char* kTextKeys[] = {"MULTI_CONFIG", "LCOINBRBA", "ADJLATIMED", "ADJLABTIMED",
                                     "MAXHEL",       "DBSPEED",   "maColor",    "COUNTRYNCA"};

void ReadEveryWay(const std::string& key) {
  (void)tapline::RemoteConfig::GetRemoteString(key, "default");
  (void)tapline::RemoteConfig::GetRemoteInt(key, 1);
  (void)tapline::RemoteConfig::GetRemoteFloat(key, 1);
  (void)tapline::RemoteConfig::GetRemoteColor(key, engine::Color::White());
}

}  // namespace

// The remote configuration file and the cached copy of it: any bytes give values or the defaults, and
// every value reads back through each getter without a crash. The same bytes then stand as the cached text
// of the keys the game reads specially and as the built-in latency table, through each game accessor and a
// whole load pass, before the service answers and after.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = [] {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    const std::filesystem::path made = Folder();
    std::ofstream(made / "product_name") << "Fuzz Phone\n";
    engine::Services::SetDevice(std::make_shared<engine::DesktopDevice>(
        engine::DesktopDevicePaths{.productName = made / "product_name", .deviceIdFile = made / "id"}));
    return made;
  }();
  const std::filesystem::path file = folder / "remote_config.json";
  const std::filesystem::path cache = folder / "remote_config_cache.json";
  // Both written by plain writes: a file copy's sendfile can be cut by libFuzzer's timer signal.
  for (const std::filesystem::path& path : {file, cache}) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  // The same bytes once as a fresh answer and once as the cache of an earlier run (no file to fetch).
  for (const std::filesystem::path& source : {file, folder / "absent.json"}) {
    engine::LocalRemoteConfig config;
    config.SetFilePath(source);
    config.SetCachePath(cache);
    config.FetchConfigs({}, {});
    engine::MainThreadDispatcher::RunDue();
    for (const std::string& key : config.Keys()) {
      (void)config.GetJson(key);
      (void)config.GetInt(key);
      (void)config.GetLong(key);
      (void)config.GetFloat(key);
      (void)config.GetBool(key);
      (void)config.GetString(key);
    }
    // A fresh answer rewrote the cache; the second pass reads the original bytes again.
    std::filesystem::copy_file(file, cache, std::filesystem::copy_options::overwrite_existing);
  }

  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::PlayerPrefs::DeleteAll();
  for (const char* key : kTextKeys) engine::PlayerPrefs::SetString(key, text);
  (void)engine::Resources::Register(
      "audio_latency_data",
      std::make_unique<engine::TextAsset>("audio_latency_data", std::vector<uint8_t>(data, data + size)));
  auto service = std::make_shared<engine::LocalRemoteConfig>();
  service->SetFilePath(file);
  service->SetCachePath(cache);
  engine::Services::SetRemoteConfig(service);
  for (const char* key : kTextKeys) ReadEveryWay(key);
  tapline::RemoteConfig::LoadNewConfig();
  service->FetchConfigs({}, {});  // the bytes as the service's answer
  engine::MainThreadDispatcher::RunDue();
  for (const std::string& key : service->Keys()) ReadEveryWay(key);
  tapline::RemoteConfig::LoadNewConfig();
  return 0;
}
