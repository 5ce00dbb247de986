/*
 * Checks the game's clocks: the current time with its debug offset, the forward clock that does
 * not run back outside debug mode, and the conversion to Unix milliseconds. The offset and the
 * forward clock's mark are kept as text in the player preferences, so the tests write and read
 * those keys directly to see what the clock stores and accepts. Debug mode and the injected device
 * clock are static state, and each test that changes them must have them reset before the next one
 * runs.
 */
#include "game/storage/game_clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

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
  // The flag is static, so it is reset here, where it also happens after a failed assertion has
  // ended the test early.
  ~CoreGameClock() override { PlayerDataStore::IsDebugMode = false; }

  // GameClock::Now() lies between two device-time readings taken around it, shifted by `offset`.
  static void ExpectDeviceTime(TimeSpan offset = {}) {
    const DateTime before = DateTime::Now();
    const DateTime now = GameClock::Now();
    const DateTime after = DateTime::Now();
    // Bracketing the call needs no tolerance: however slow the machine is, the game time must fall
    // between the two shifted readings.
    EXPECT_LE(before + offset, now);
    EXPECT_LE(now, after + offset);
  }
  // The offset is stored as a decimal count of ticks. std::stoll throws on empty text, so call
  // this only while an offset is stored.
  static int64_t StoredOffset() { return std::stoll(engine::PlayerPrefs::GetString("debug-offset-time")); }
};

TEST_F(CoreGameClock, TheOffsetCountsOnlyInDebugMode) {
  const TimeSpan day = TimeSpan::FromDays(1);
  engine::PlayerPrefs::SetString("debug-offset-time", std::to_string(day.Ticks()));

  ExpectDeviceTime();

  PlayerDataStore::IsDebugMode = true;
  ExpectDeviceTime(day);

  // Empty text counts as no offset, even in debug mode.
  engine::PlayerPrefs::SetString("debug-offset-time", "");
  ExpectDeviceTime();
}

TEST_F(CoreGameClock, SetDebugNowStoresTheDifferenceAndReplacesTheOldOne) {
  const DateTime device = DateTime::Now();
  GameClock::SetDebugNow(device + TimeSpan::FromDays(1));
  // The device time moves on between the reading above and the one SetDebugNow works from, so the
  // stored difference may miss a full day slightly; one second is allowed.
  EXPECT_NEAR(static_cast<double>(StoredOffset()), static_cast<double>(TimeSpan::kTicksPerDay),
              static_cast<double>(TimeSpan::kTicksPerSecond));

  GameClock::SetDebugNow(device - TimeSpan::FromHours(2));
  EXPECT_EQ(engine::PlayerPrefs::GetString("debug-offset-time").front(), '-');
  // The new offset is measured from the device time and replaces the old one: minus 2 hours, where
  // adding it to the stored day would give plus 22.
  EXPECT_NEAR(static_cast<double>(StoredOffset()), static_cast<double>(-2 * TimeSpan::kTicksPerHour),
              static_cast<double>(TimeSpan::kTicksPerSecond));

  PlayerDataStore::IsDebugMode = true;
  const DateTime target = DateTime::Now() + TimeSpan::FromDays(-3);
  GameClock::SetDebugNow(target);
  EXPECT_LT((GameClock::Now() - target).TotalSeconds(), 1.0);

  GameClock::ClearDebugOffset();
  // The default "unset" tells a key that holds empty text from a key that is missing; clearing
  // leaves the key in place.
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

// The forward clock on an injected device clock, from a fixed start t0 (offsets in minutes).
struct ForwardStep {
  double deviceMinutes;
  bool debug;
  double expectedMinutes;
  double storedMinutes;  // the stored mark after the step
};
struct ForwardCase {
  const char* name;
  std::vector<ForwardStep> steps;
  // How many log lines about running behind are expected over the whole sequence, not for each
  // step.
  int gapWarnings;
};

class CoreForwardClock : public engine::testing::WorldTest,
                         public ::testing::WithParamInterface<ForwardCase> {
 protected:
  ~CoreForwardClock() override {
    PlayerDataStore::IsDebugMode = false;
    // The injected function captures the fixture, so it must be removed before the fixture's
    // members are destroyed.
    GameClock::SetDeviceClock(nullptr);
  }
  static DateTime At(double minutes) { return kStart.AddMinutes(minutes); }
  // Writes a time in the same pattern as the stored mark, so marks can be compared as text.
  static std::string Text(double minutes) { return At(minutes).ToString(DateTime::kGeneralPattern); }

  static inline const DateTime kStart = DateTime::FromParts(2026, 3, 14, 9, 30).Value();
  DateTime device_ = kStart;
};

// One day in minutes, the unit of the step table.
constexpr double kDay = 24 * 60;

TEST_P(CoreForwardClock, NeverRunsBehindTheLatestTimeOutsideDebugMode) {
  // Reads the member at every call, so assigning device_ in the loop moves the clock.
  GameClock::SetDeviceClock([this] { return device_; });
  engine::LogCapture log;
  for (const ForwardStep& step : GetParam().steps) {
    SCOPED_TRACE(step.deviceMinutes);
    device_ = At(step.deviceMinutes);
    PlayerDataStore::IsDebugMode = step.debug;
    EXPECT_EQ(GameClock::ForwardNow(), At(step.expectedMinutes));
    // Checked after ForwardNow because that call is what may write the mark.
    EXPECT_EQ(engine::PlayerPrefs::GetString("forward-clock-mark"), Text(step.storedMinutes));
  }
  int warnings = 0;
  for (const auto& line : log.Lines())
    warnings += line.message.find("behind the latest") != std::string::npos;
  EXPECT_EQ(warnings, GetParam().gapWarnings);
}

// In the first case the device falls back a day: the result stays at 0 for both steps behind, with
// one warning for the single gap, and runs on at 2. In the second, 0.5 is returned but not stored,
// being under a minute past the mark, while 1.5 is stored. In the third, reaching 11 closes the
// first gap, so falling to 5 opens another and warns again. In the last, debug steps return the
// device time and leave the mark at 0, which then holds back -1.
INSTANTIATE_TEST_SUITE_P(
    Sequences, CoreForwardClock,
    ::testing::Values(
        ForwardCase{"BackADayThenForward",
                    {{0, false, 0, 0}, {-kDay, false, 0, 0}, {-kDay + 5, false, 0, 0}, {2, false, 2, 2}},
                    1},
        ForwardCase{"ForwardIsTakenAsItIsAndStoredAtMostOnceAMinute",
                    {{0, false, 0, 0},
                     {0.5, false, 0.5, 0},
                     {1.5, false, 1.5, 1.5},
                     {3 * kDay, false, 3 * kDay, 3 * kDay}},
                    0},
        ForwardCase{"EachGapGetsOneLine",
                    {{10, false, 10, 10}, {0, false, 10, 10}, {11, false, 11, 11}, {5, false, 11, 11}},
                    2},
        ForwardCase{"DebugModeNeitherReadsNorMovesTheMark",
                    {{0, false, 0, 0}, {-kDay, true, -kDay, 0}, {kDay, true, kDay, 0}, {-1, false, 0, 0}},
                    1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreGameClock, TheStoredMarkHoldsAcrossRunsAndAnUnreadableOneIsIgnored) {
  const DateTime device = DateTime::FromParts(2026, 5, 1, 12, 0).Value();
  GameClock::SetDeviceClock([&] { return device; });
  const DateTime later = device.AddDays(2);
  engine::PlayerPrefs::SetString("forward-clock-mark", later.ToString(DateTime::kGeneralPattern));
  EXPECT_EQ(GameClock::ForwardNow(), later);

  // A new store (the next run, or a restored one) is read again.
  engine::PlayerPrefs::Use(nullptr);
  // Not in the stored pattern. Read as a time it would be an hour ahead of the device, so
  // returning the device time shows that it was not used.
  engine::PlayerPrefs::SetString("forward-clock-mark", "05/01/2026 1:00 PM");
  {
    engine::LogCapture log;
    EXPECT_EQ(GameClock::ForwardNow(), device);
    EXPECT_TRUE(log.Contains("unreadable stored mark", engine::LogLevel::kError));
  }
  // The unreadable text has been overwritten with the device time by the same call.
  EXPECT_EQ(engine::PlayerPrefs::GetString("forward-clock-mark"), device.ToString(DateTime::kGeneralPattern));

  // The quit write keeps a time inside the last minute, which the once-a-minute write would lose.
  GameClock::SetDeviceClock([&] { return device.AddSeconds(30); });
  // Called only for its effect: the latest time moves 30 seconds on in memory, too little for a
  // regular write.
  GameClock::ForwardNow();
  EXPECT_EQ(engine::PlayerPrefs::GetString("forward-clock-mark"), device.ToString(DateTime::kGeneralPattern));
  GameClock::StoreForwardMark();
  EXPECT_EQ(engine::PlayerPrefs::GetString("forward-clock-mark"),
            device.AddSeconds(30).ToString(DateTime::kGeneralPattern));
  // The injected function refers to a local of this test, and this fixture does not remove it, so
  // it must go before the test returns.
  GameClock::SetDeviceClock(nullptr);
}

TEST_F(CoreGameClock, TheMarkIsHeldInMemoryAndReadAgainOnlyOnceThePreferencesAreReplaced) {
  const DateTime device = DateTime::FromParts(2026, 5, 1, 12, 0).Value();
  GameClock::SetDeviceClock([&] { return device; });
  const auto stored = [](DateTime time) { return time.ToString(DateTime::kGeneralPattern); };
  const auto replacements = std::vector<std::pair<const char*, std::function<void()>>>{
      {"a new store", [] { engine::PlayerPrefs::Use(nullptr); }},
      {"a committed batch", [] { ASSERT_TRUE(engine::PlayerPrefs::CommitNow({}).Ok()); }},
      {"everything deleted", [] { engine::PlayerPrefs::DeleteAll(); }}};
  for (const auto& [name, replace] : replacements) {
    SCOPED_TRACE(name);
    // Must run before the new mark is written, since deleting everything would remove it too.
    replace();
    const DateTime later = device.AddDays(2);
    engine::PlayerPrefs::SetString("forward-clock-mark", stored(later));
    EXPECT_EQ(GameClock::ForwardNow(), later) << "read after the replacement";
    // Written behind the clock's back, the text is not read again within the run.
    engine::PlayerPrefs::SetString("forward-clock-mark", stored(device.AddDays(9)));
    EXPECT_EQ(GameClock::ForwardNow(), later);
  }
  GameClock::SetDeviceClock(nullptr);
}

struct UnixCase {
  DateTime wallClock;
  int64_t milliseconds;
};

class CoreUnixMilliseconds : public ::testing::TestWithParam<UnixCase> {};

TEST_P(CoreUnixMilliseconds, CountsWholeMillisecondsOnTheWallClock) {
  // Converts the wall-clock value as it stands, so no test case depends on the machine's time
  // zone.
  EXPECT_EQ(GameClock::UnixMillisecondsOf(GetParam().wallClock), GetParam().milliseconds);
}

const DateTime kEpoch = DateTime::FromParts(1970, 1, 1).Value();
// Fractions are cut, not rounded: one tick short of 6 seconds gives 5999, and one tick before the
// epoch gives 0, not -1. In the last case 07:00 marked as local counts as 07:00 on the epoch's own
// scale, with no zone shift.
INSTANTIATE_TEST_SUITE_P(
    Times, CoreUnixMilliseconds,
    ::testing::Values(UnixCase{kEpoch, 0}, UnixCase{kEpoch.AddSeconds(1), 1000},
                      UnixCase{kEpoch.AddTicks(5 * TimeSpan::kTicksPerSecond + 9'999'999), 5999},
                      UnixCase{kEpoch.AddTicks(-1), 0} /* toward zero */,
                      UnixCase{
                          DateTime::FromParts(2024, 1, 1, 7, 0, 0, 0, engine::DateTimeKind::kLocal).Value(),
                          1'704'092'400'000}));

// Brackets the call between two local readings. Where the local zone differs from universal time,
// a universal reading would fall outside them by the zone's offset.
TEST(CoreUnixMillisecondsNow, FollowsTheLocalClockNotUniversalTime) {
  const int64_t before = GameClock::UnixMillisecondsOf(DateTime::Now());
  const int64_t now = GameClock::UnixTimeMilliseconds();
  EXPECT_LE(before, now);
  EXPECT_LE(now, GameClock::UnixMillisecondsOf(DateTime::Now()));
}

}  // namespace
}  // namespace tapline
