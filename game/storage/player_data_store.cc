#include "game/storage/player_data_store.h"

#include <string>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/number_parse.h"
#include "engine/text/strings.h"

namespace tapline {
namespace {

constexpr std::string_view kDebugOffsetTimeKey = "debug-offset-time";

}  // namespace

int64_t PlayerDataStore::GetDebugOffsetTime() {
  const std::string text = engine::PlayerPrefs::GetString(kDebugOffsetTimeKey);
  if (text.empty()) return 0;
  if (auto ticks = engine::NumberParse::TryParseInt64(text, engine::CultureInfo::Invariant())) return *ticks;
  engine::Log::Warning("Ignoring the stored debug time offset " + engine::Strings::QuoteForMessage(text) +
                       ": not a tick count");
  return 0;
}

void PlayerDataStore::SetDebugOffsetTime(std::string_view ticks) {
  engine::PlayerPrefs::SetString(kDebugOffsetTimeKey, ticks);
}

}  // namespace tapline
