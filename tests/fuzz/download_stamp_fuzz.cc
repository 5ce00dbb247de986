#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/player_prefs.h"
#include "game/storage/download_time_store.h"

// A download stamp as the preferences may hold it, for an address: the first byte splits the input into
// the address and the stored text. The key keeps only letters, digits, "_" and "."; any stored text gives
// an answer (an unreadable one: expired), and a stamp written now is fresh for a day.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    engine::Log::SetMinimumLevel(engine::LogLevel::kError);
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPreferenceStore>());
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t split = std::min<size_t>(data[0], input.size());
  const std::string url(input.substr(0, split));
  const std::string stored(input.substr(split));

  const std::string key = tapline::DownloadTimeStore::GetStampKey(url);
  for (const char c : std::string_view(key).substr(std::string_view("CachedAssetDataKey/").size()))
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') std::abort();

  tapline::DownloadTimeStore stamps;
  engine::PlayerPrefs::SetString(key, stored);
  (void)stamps.IsExpired(url, static_cast<int>(size) - 64);
  stamps.SetDownloadTime(engine::DateTime::UtcNow(), url);
  if (stamps.IsExpired(url, 24)) std::abort();
  engine::PlayerPrefs::DeleteKey(key);
  return 0;
}
