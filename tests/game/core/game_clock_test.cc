#include "game/storage/game_clock.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/storage/player_data_store.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::DateTime;
using engine::TimeSpan;

class CoreGameClock : public engine::testing::WorldTest {
 protected:
  ~CoreGameClock() override { PlayerDataStore::IsDebugMode = false; }

  // GameClock::Now() lies between two device-time readings taken around it, shifted by `offset`.
  static void ExpectDeviceTime(TimeSpan offset = {}) {
    const DateTime before = DateTime::Now();
    const DateTime now = GameClock::Now();
    const DateTime after = DateTime::Now();
    EXPECT_LE(before + offset, now);
    EXPECT_LE(now, after + offset);
  }
  static int64_t StoredOffset() { return std::stoll(engine::PlayerPrefs::GetString("debug-offset-time")); }
};

TEST_F(CoreGameClock, TheOffsetCountsOnlyInDebugMode) {
  const TimeSpan day = TimeSpan::FromDays(1);
  engine::PlayerPrefs::SetString("debug-offset-time", std::to_string(day.Ticks()));

  ExpectDeviceTime();

  PlayerDataStore::IsDebugMode = true;
  ExpectDeviceTime(day);

  engine::PlayerPrefs::SetString("debug-offset-time", "");
  ExpectDeviceTime();
}

TEST_F(CoreGameClock, SetDebugNowStoresTheDifferenceAndReplacesTheOldOne) {
  const DateTime device = DateTime::Now();
  GameClock::SetDebugNow(device + TimeSpan::FromDays(1));
  EXPECT_NEAR(static_cast<double>(StoredOffset()), static_cast<double>(TimeSpan::kTicksPerDay),
              static_cast<double>(TimeSpan::kTicksPerSecond));

  GameClock::SetDebugNow(device - TimeSpan::FromHours(2));
  EXPECT_EQ(engine::PlayerPrefs::GetString("debug-offset-time").front(), '-');
  EXPECT_NEAR(static_cast<double>(StoredOffset()), static_cast<double>(-2 * TimeSpan::kTicksPerHour),
              static_cast<double>(TimeSpan::kTicksPerSecond));

  PlayerDataStore::IsDebugMode = true;
  const DateTime target = DateTime::Now() + TimeSpan::FromDays(-3);
  GameClock::SetDebugNow(target);
  EXPECT_LT((GameClock::Now() - target).TotalSeconds(), 1.0);

  GameClock::ClearDebugOffset();
  EXPECT_EQ(engine::PlayerPrefs::GetString("debug-offset-time", "unset"), "");
  ExpectDeviceTime();
}

TEST_F(CoreGameClock, AnUnreadableStoredOffsetIsLoggedAndIgnored) {
  PlayerDataStore::IsDebugMode = true;
  engine::PlayerPrefs::SetString("debug-offset-time", "soon");
  engine::LogCapture log;
  ExpectDeviceTime();
  EXPECT_TRUE(log.Contains("debug time offset", engine::LogLevel::kWarning));
}

struct UnixCase {
  DateTime wallClock;
  int64_t milliseconds;
};

class CoreUnixMilliseconds : public ::testing::TestWithParam<UnixCase> {};

TEST_P(CoreUnixMilliseconds, CountsWholeMillisecondsOnTheWallClock) {
  EXPECT_EQ(GameClock::UnixMillisecondsOf(GetParam().wallClock), GetParam().milliseconds);
}

const DateTime kEpoch = DateTime::FromParts(1970, 1, 1).Value();
INSTANTIATE_TEST_SUITE_P(
    Times, CoreUnixMilliseconds,
    ::testing::Values(UnixCase{kEpoch, 0}, UnixCase{kEpoch.AddSeconds(1), 1000},
                      UnixCase{kEpoch.AddTicks(5 * TimeSpan::kTicksPerSecond + 9'999'999), 5999},
                      UnixCase{kEpoch.AddTicks(-1), 0} /* toward zero */,
                      UnixCase{
                          DateTime::FromParts(2024, 1, 1, 7, 0, 0, 0, engine::DateTimeKind::kLocal).Value(),
                          1'704'092'400'000}));

TEST(CoreUnixMillisecondsNow, FollowsTheLocalClockNotUniversalTime) {
  const int64_t before = GameClock::UnixMillisecondsOf(DateTime::Now());
  const int64_t now = GameClock::UnixTimeMilliseconds();
  EXPECT_LE(before, now);
  EXPECT_LE(now, GameClock::UnixMillisecondsOf(DateTime::Now()));
}

}  // namespace
}  // namespace tapline
