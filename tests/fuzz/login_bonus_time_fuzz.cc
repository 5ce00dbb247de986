#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/progression/loginbonus/login_bonus_master.h"
#include "game/storage/player_data_store.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

// Login schedule times and the stored last login date are text from authored or downloaded content and the
// device's preferences: any text reads or not without harm, a schedule with an unreadable bound is never
// active, and a stored date read back writes and reads as the same date.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    engine::PlayerPrefs::Use(nullptr);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);

  tapline::LoginBonusMaster starts, ends;
  starts.id = ends.id = "fuzz";
  starts.startTime = ends.endTime = text;
  tapline::LoginBonusCollection collection;
  collection.listLoginBonusMasters = {&starts, &ends};
  const std::vector<tapline::LoginBonusMaster*> active = collection.GetActiveLoginBonuses();
  Check(active.size() <= 2);
  if (!text.empty() && !tapline::LoginBonusMaster::ParseTime(text)) Check(active.empty());

  engine::PlayerPrefs::SetString("last-time-login", text);
  const engine::DateTime last = tapline::PlayerDataStore::GetLastLoginTime();
  tapline::PlayerDataStore::SetLastLoginTime(last);
  Check(tapline::PlayerDataStore::GetLastLoginTime() == last);
  return 0;
}
