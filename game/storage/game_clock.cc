#include "game/storage/game_clock.h"

#include <string>

#include "game/storage/player_data_store.h"

namespace tapline {

engine::DateTime GameClock::Now() {
  const engine::DateTime device = engine::DateTime::Now();
  if (!PlayerDataStore::IsDebugMode) return device;
  return device.AddTicks(PlayerDataStore::GetDebugOffsetTime());
}

int64_t GameClock::UnixTimeMilliseconds() {
  return UnixMillisecondsOf(Now());
}

int64_t GameClock::UnixMillisecondsOf(engine::DateTime wallClock) {
  return (wallClock.Ticks() - engine::DateTime::kUnixEpochTicks) / engine::TimeSpan::kTicksPerMillisecond;
}

void GameClock::SetDebugNow(engine::DateTime date) {
  PlayerDataStore::SetDebugOffsetTime(std::to_string((date - engine::DateTime::Now()).Ticks()));
}

void GameClock::ClearDebugOffset() {
  PlayerDataStore::SetDebugOffsetTime("");
}

}  // namespace tapline
