/*
 * Derives the game's time from a replaceable device clock plus the debug offset, and tracks the
 * latest time seen so that ForwardNow() can hold there when the clock is set back. Readings all
 * start at DeviceNow(). ForwardNow() and StoreForwardMark() share one process-wide mark and must
 * sync it with the preferences before using it, or a mark from replaced preferences would live on.
 */
#include "game/storage/game_clock.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/player_prefs_replacements.h"
#include "engine/text/strings.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

constexpr std::string_view kForwardMarkKey = "forward-clock-mark";
constexpr std::string_view kForwardMarkPattern = engine::DateTime::kGeneralPattern;

// The mark lives here and is written through to the preferences; they are read again only once their
// values were replaced (a new store, a restored backup, everything deleted).
struct ForwardMark {
  // Empty until the first sync, so it matches no count and forces the first read.
  std::optional<uint64_t> readAtReplacement;
  engine::DateTime latest;
  // The mark's value at the last write or read; empty makes the next ForwardNow() write at once.
  std::optional<engine::DateTime> storedAt;
  // True while the clock is behind the mark, which limits the warning to one per setback.
  bool holding = false;
};

ForwardMark& Mark() {
  static ForwardMark mark;
  return mark;
}

// An empty function means the device's own clock.
std::function<engine::DateTime()>& DeviceClock() {
  static std::function<engine::DateTime()> clock;
  return clock;
}

engine::DateTime DeviceNow() {
  return DeviceClock() ? DeviceClock()() : engine::DateTime::Now();
}

// Resets the whole mark before reading, so nothing from the earlier preferences survives. With
// missing or unreadable text the mark stays at its default, and the next ForwardNow() starts it
// afresh.
void SyncWithStore(ForwardMark& mark) {
  const uint64_t replacement = engine::PlayerPrefsReplacedCount();
  if (mark.readAtReplacement == replacement) return;
  mark = ForwardMark{};
  mark.readAtReplacement = replacement;
  const std::string text = engine::PlayerPrefs::GetString(kForwardMarkKey);
  if (!text.empty()) {
    if (auto stored = engine::DateTime::ParseExact(text, kForwardMarkPattern)) {
      // What is stored counts as the last write, so reading it again writes nothing sooner.
      mark.latest = stored.Value();
      mark.storedAt = mark.latest;
    } else {
      engine::Log::Error("game clock: ignoring the unreadable stored mark " +
                         engine::Strings::QuoteForMessage(text));
    }
  }
}

void Store(ForwardMark& mark) {
  mark.storedAt = mark.latest;
  engine::PlayerPrefs::SetString(kForwardMarkKey, mark.latest.ToString(kForwardMarkPattern));
}

}  // namespace

engine::DateTime GameClock::Now() {
  const engine::DateTime device = DeviceNow();
  if (!PlayerDataStore::IsDebugMode) return device;
  return device.AddTicks(PlayerDataStore::GetDebugOffsetTime());
}

engine::DateTime GameClock::ForwardNow() {
  const engine::DateTime now = Now();
  if (PlayerDataStore::IsDebugMode) return now;
  ForwardMark& mark = Mark();
  SyncWithStore(mark);
  if (now < mark.latest) {
    if (!mark.holding) {
      engine::Log::Warning("game clock: the device clock is " +
                           std::to_string(static_cast<int64_t>((mark.latest - now).TotalSeconds())) +
                           " s behind the latest time seen (" + mark.latest.ToString() + "); holding there");
    }
    mark.holding = true;
    return mark.latest;
  }
  mark.holding = false;
  mark.latest = now;
  // With 12:00:00 stored, a reading of 12:00:59 moves only the mark in memory, while 12:01:00 is
  // written too.
  if (!mark.storedAt || now - *mark.storedAt >= engine::TimeSpan::FromMinutes(1)) Store(mark);
  return now;
}

void GameClock::StoreForwardMark() {
  if (PlayerDataStore::IsDebugMode) return;
  ForwardMark& mark = Mark();
  SyncWithStore(mark);
  // A default time means that nothing was seen or loaded, so there is no mark to write.
  if (mark.latest > engine::DateTime()) Store(mark);
}

void GameClock::SetDeviceClock(std::function<engine::DateTime()> clock) {
  DeviceClock() = std::move(clock);
}

int64_t GameClock::UnixTimeMilliseconds() {
  return UnixMillisecondsOf(Now());
}

int64_t GameClock::UnixMillisecondsOf(engine::DateTime wallClock) {
  return (wallClock.Ticks() - engine::DateTime::kUnixEpochTicks) / engine::TimeSpan::kTicksPerMillisecond;
}

void GameClock::SetDebugNow(engine::DateTime date) {
  // Measured from DeviceNow() because Now() may already include an earlier offset: at 10:00,
  // asking for 12:00 must store two hours even if one hour was set before.
  PlayerDataStore::SetDebugOffsetTime(std::to_string((date - DeviceNow()).Ticks()));
}

void GameClock::ClearDebugOffset() {
  PlayerDataStore::SetDebugOffsetTime("");
}

}  // namespace tapline
