#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/services/main_thread_dispatcher.h"
#include "engine/services/remote_config.h"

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

}  // namespace

// The remote configuration file and the cached copy of it: any bytes give values or the defaults, and
// every value reads back through each getter without a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = [] {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    return Folder();
  }();
  const std::filesystem::path file = folder / "remote_config.json";
  const std::filesystem::path cache = folder / "remote_config_cache.json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::filesystem::copy_file(file, cache, std::filesystem::copy_options::overwrite_existing);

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
  return 0;
}
