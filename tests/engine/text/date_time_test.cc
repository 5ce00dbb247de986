#include "engine/text/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
            DateTimeKind kind = DateTimeKind::kUnspecified) {
  const Result<DateTime> value =
      DateTime::FromParts(year, month, day, hour, minute, second, millisecond, kind);
  EXPECT_TRUE(value.Ok());
  return value.ValueOr(DateTime());
}

TEST(DateTimeTest, PartsAndTicks) {
  const DateTime t = At(2026, 12, 30, 10, 20, 30, 250);
  EXPECT_EQ(t.Ticks(), 639342228302500000);
  EXPECT_EQ(t.Year(), 2026);
  EXPECT_EQ(t.Month(), 12);
  EXPECT_EQ(t.Day(), 30);
  EXPECT_EQ(t.Hour(), 10);
  EXPECT_EQ(t.Minute(), 20);
  EXPECT_EQ(t.Second(), 30);
  EXPECT_EQ(t.Millisecond(), 250);
  EXPECT_EQ(t.DayOfYear(), 364);
  EXPECT_EQ(t.DayOfWeek(), DayOfWeek::kWednesday);
  EXPECT_EQ(t.Date(), At(2026, 12, 30));
  EXPECT_EQ(t.TimeOfDay(), TimeSpan::FromMilliseconds(((10 * 60 + 20) * 60 + 30) * 1000.0 + 250));
  EXPECT_EQ(DateTime().DayOfWeek(), DayOfWeek::kMonday);
  EXPECT_EQ(At(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
  EXPECT_EQ(At(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::kMaxTicks - 9999);
}

TEST(DateTimeTest, CalendarRoundTripsOverTheWholeRange) {
  // Walks every day from 0001-01-01 to 9999-12-31: the day count must advance by one and read back.
  int64_t expectedDay = 0;
  int lastDayOfWeek = 0;  // the day before 0001-01-01 was a Sunday
  std::string firstMismatch;
  for (int year = 1; year <= 9999 && firstMismatch.empty(); ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) {
        const Result<DateTime> date = DateTime::FromParts(year, month, day);
        if (!date.Ok()) break;
        const int dayOfWeek = static_cast<int>(date->DayOfWeek());
        if (date->Ticks() / TimeSpan::kTicksPerDay != expectedDay || date->Year() != year ||
            date->Month() != month || date->Day() != day || dayOfWeek != (lastDayOfWeek + 1) % 7) {
          firstMismatch = std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
        }
        lastDayOfWeek = dayOfWeek;
        ++expectedDay;
      }
    }
  }
  EXPECT_EQ(firstMismatch, "");
  EXPECT_EQ(expectedDay, 3652059);
}

TEST(DateTimeTest, FromPartsRejectsImpossibleDates) {
  EXPECT_TRUE(DateTime::FromParts(2024, 2, 29).Ok());
  EXPECT_TRUE(DateTime::FromParts(2000, 2, 29).Ok());
  const int bad[][7] = {{2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0},   {2026, 4, 31, 0, 0, 0, 0},
                        {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0},   {2026, 13, 1, 0, 0, 0, 0},
                        {2026, 1, 0, 0, 0, 0, 0},  {2026, 1, 1, 24, 0, 0, 0},   {2026, 1, 1, 0, 60, 0, 0},
                        {2026, 1, 1, 0, 0, 60, 0}, {2026, 1, 1, 0, 0, 0, 1000}, {2026, 1, 1, -1, 0, 0, 0}};
  for (const auto& p : bad) {
    EXPECT_FALSE(DateTime::FromParts(p[0], p[1], p[2], p[3], p[4], p[5], p[6]).Ok())
        << p[0] << "-" << p[1] << "-" << p[2];
  }
}

TEST(DateTimeTest, ArithmeticSaturatesAtTheRange) {
  const DateTime t = At(2026, 12, 31, 23, 59, 30, 0, DateTimeKind::kUtc);
  const DateTime next = t.AddSeconds(45);
  EXPECT_EQ(next, At(2027, 1, 1, 0, 0, 15));
  EXPECT_EQ(next.Kind(), DateTimeKind::kUtc);
  EXPECT_EQ(t.AddDays(-365), At(2025, 12, 31, 23, 59, 30));
  EXPECT_EQ(t.AddDays(0.5).Hour(), 11);
  EXPECT_EQ(t.AddMilliseconds(1.5).Ticks() - t.Ticks(), 15000);
  EXPECT_EQ(t.AddTicks(1).Ticks(), t.Ticks() + 1);
  EXPECT_EQ((next - t).TotalSeconds(), 45.0);
  EXPECT_EQ(t + TimeSpan::FromMinutes(1) - TimeSpan::FromMinutes(1), t);
  EXPECT_LT(t, next);
  EXPECT_EQ(t.AddDays(1e9).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(t.AddDays(-1e9).Ticks(), 0);
  EXPECT_EQ(t.AddSeconds(std::nan("")), t);
  EXPECT_EQ(DateTime(-5).Ticks(), 0);
  EXPECT_EQ(DateTime(INT64_MAX).Ticks(), DateTime::kMaxTicks);
}

TEST(DateTimeTest, TimeSpanComponents) {
  const TimeSpan span = TimeSpan::FromSeconds(-90061.5);  // -(1 d 1 h 1 min 1.5 s)
  EXPECT_EQ(span.Days(), -1);
  EXPECT_EQ(span.Hours(), -1);
  EXPECT_EQ(span.Minutes(), -1);
  EXPECT_EQ(span.Seconds(), -1);
  EXPECT_EQ(span.Milliseconds(), -500);
  EXPECT_DOUBLE_EQ(span.TotalHours(), -90061.5 / 3600);
  EXPECT_EQ(TimeSpan::FromHours(1.5), TimeSpan::FromMinutes(90));
  EXPECT_EQ(TimeSpan::FromDays(1).Ticks(), TimeSpan::kTicksPerDay);
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).Ticks(), 0);
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00005).Ticks(), 1);
  EXPECT_EQ(TimeSpan::FromDays(1e300).Ticks(), INT64_MAX);
  EXPECT_EQ(TimeSpan::FromDays(std::nan("")).Ticks(), 0);
  EXPECT_EQ(-TimeSpan(5), TimeSpan(-5));
}

struct PatternCase {
  std::string_view pattern;
  const char* text;
};

TEST(DateTimeTest, FormatsAndParsesTheStoredPatterns) {
  const DateTime t = At(2026, 7, 4, 15, 5, 9);
  const PatternCase cases[] = {
      {DateTime::kGameTimePattern, "07/04/2026 15:05"},
      {DateTime::kGameTime12HourPattern, "07/04/2026 03:05:09PM"},
      {DateTime::kDayFirstPattern, "04/07/2026 15:05:09"},
      {DateTime::kDatePattern, "07/04/2026"},
      {DateTime::kGeneralPattern, "07/04/2026 15:05:09"},
      {DateTime::kIsoMinutePattern, "2026-07-04 15:05"},
      {"yyyy'T'HH\\hmm", "2026T15h05"},
  };
  for (const PatternCase& c : cases) {
    EXPECT_EQ(*t.Format(c.pattern), c.text) << c.pattern;
    const Result<DateTime> parsed = DateTime::ParseExact(c.text, c.pattern);
    ASSERT_TRUE(parsed.Ok()) << c.text << ": " << parsed.ErrorMessage();
    EXPECT_EQ(*parsed->Format(c.pattern), c.text);
    EXPECT_EQ(parsed->Kind(), DateTimeKind::kUnspecified);
  }
  EXPECT_EQ(t.ToString(), "07/04/2026 15:05:09");
  EXPECT_EQ(*DateTime::ParseExact("07/04/2026", DateTime::kDatePattern), At(2026, 7, 4));
}

TEST(DateTimeTest, TwelveHourClock) {
  const struct {
    int hour;
    const char* text;
  } cases[] = {{0, "01/02/2026 12:05:00AM"},  {1, "01/02/2026 01:05:00AM"},  {11, "01/02/2026 11:05:00AM"},
               {12, "01/02/2026 12:05:00PM"}, {13, "01/02/2026 01:05:00PM"}, {23, "01/02/2026 11:05:00PM"}};
  for (const auto& c : cases) {
    const DateTime t = At(2026, 1, 2, c.hour, 5, 0);
    EXPECT_EQ(*t.Format(DateTime::kGameTime12HourPattern), c.text);
    EXPECT_EQ(*DateTime::ParseExact(c.text, DateTime::kGameTime12HourPattern), t) << c.text;
  }
  EXPECT_EQ(DateTime::ParseExact("01/02/2026 01:05:00pm", DateTime::kGameTime12HourPattern)->Hour(), 13);
  EXPECT_EQ(DateTime::ParseExact("01/02/2026 00:05:00AM", DateTime::kGameTime12HourPattern)->Hour(), 0);
  EXPECT_EQ(DateTime::ParseExact("13:00 PM", "HH:mm tt")->Hour(), 13);
  EXPECT_FALSE(DateTime::ParseExact("13:00 AM", "HH:mm tt").Ok());
  EXPECT_FALSE(DateTime::ParseExact("01/02/2026 13:05:00PM", DateTime::kGameTime12HourPattern).Ok());
}

TEST(DateTimeTest, ParseExactRejectsTextThatDoesNotFit) {
  const PatternCase cases[] = {
      {DateTime::kDatePattern, "1/5/2026"},
      {DateTime::kDatePattern, "01/05/26"},
      {DateTime::kDatePattern, "01/05/2026 "},
      {DateTime::kDatePattern, " 01/05/2026"},
      {DateTime::kDatePattern, "01-05-2026"},
      {DateTime::kDatePattern, "02/30/2026"},
      {DateTime::kDatePattern, "13/01/2026"},
      {DateTime::kDatePattern, ""},
      {DateTime::kGameTimePattern, "01/05/2026 24:00"},
      {DateTime::kGameTimePattern, "01/05/2026 10:60"},
      {DateTime::kGameTimePattern, "01/05/2026 1O:00"},
      {DateTime::kGameTime12HourPattern, "01/05/2026 10:00:00XM"},
      {DateTime::kGameTime12HourPattern, "01/05/2026 10:00:00"},
      {DateTime::kDayFirstPattern, "31/12/2026 10:00"},
  };
  for (const PatternCase& c : cases) {
    const Result<DateTime> parsed = DateTime::ParseExact(c.text, c.pattern);
    EXPECT_FALSE(parsed.Ok()) << "'" << c.text << "' as " << c.pattern;
  }
}

TEST(DateTimeTest, UnsupportedPatternsAreErrors) {
  const char* patterns[] = {"yy/MM/dd", "M/d/yyyy", "dddd", "HH:mm:ss.fff", "yyyy 'open", "HH\\"};
  for (const char* pattern : patterns) {
    EXPECT_FALSE(DateTime().Format(pattern).Ok()) << pattern;
    EXPECT_FALSE(DateTime::ParseExact("2026", pattern).Ok()) << pattern;
  }
  EXPECT_NE(DateTime().Format("yy").ErrorMessage().find("unsupported token 'yy'"), std::string::npos);
  LogCapture capture;
  EXPECT_EQ(DateTime().ToString("yy"), "yy");
  EXPECT_TRUE(capture.Contains("'yy'", LogLevel::kWarning));
}

TEST(DateTimeTest, TryParseAnyTakesTheFirstPatternThatFits) {
  const std::vector<std::string_view> patterns = {DateTime::kGameTimePattern, DateTime::kDayFirstPattern};
  EXPECT_EQ(*DateTime::TryParseAny("25/12/2026 08:00:00", patterns), At(2026, 12, 25, 8));
  EXPECT_EQ(*DateTime::TryParseAny("12/25/2026 08:00", patterns), At(2026, 12, 25, 8));
  EXPECT_FALSE(DateTime::TryParseAny("tomorrow", patterns).has_value());
  EXPECT_FALSE(DateTime::TryParseAny("12/25/2026", {}).has_value());
}

TEST(DateTimeTest, GeneralParseReadsIsoAndStoredPatterns) {
  const struct {
    const char* text;
    DateTime expected;
    DateTimeKind kind;
  } cases[] = {
      {"2026-12-30T10:20:30Z", At(2026, 12, 30, 10, 20, 30), DateTimeKind::kUtc},
      {"2026-12-30", At(2026, 12, 30), DateTimeKind::kUnspecified},
      {"2026-12-30T10:20", At(2026, 12, 30, 10, 20), DateTimeKind::kUnspecified},
      {"2026-12-30 10:20", At(2026, 12, 30, 10, 20), DateTimeKind::kUnspecified},
      {"2026-12-30T10:20:30.25", At(2026, 12, 30, 10, 20, 30, 250), DateTimeKind::kUnspecified},
      {"2026-12-30T10:20:30+02:00", At(2026, 12, 30, 8, 20, 30), DateTimeKind::kUtc},
      {"2026-12-31T23:30:00-0130", At(2027, 1, 1, 1, 0, 0), DateTimeKind::kUtc},
      {"  12/30/2026 10:20  ", At(2026, 12, 30, 10, 20), DateTimeKind::kUnspecified},
      {"12/30/2026 10:20:30", At(2026, 12, 30, 10, 20, 30), DateTimeKind::kUnspecified},
      {"12/30/2026 10:20:30PM", At(2026, 12, 30, 22, 20, 30), DateTimeKind::kUnspecified},
      {"12/30/2026", At(2026, 12, 30), DateTimeKind::kUnspecified},
      {"30/12/2026 10:20:30", At(2026, 12, 30, 10, 20, 30), DateTimeKind::kUnspecified},
      {"05/06/2026 10:20:30", At(2026, 5, 6, 10, 20, 30), DateTimeKind::kUnspecified},
  };
  for (const auto& c : cases) {
    const Result<DateTime> parsed = DateTime::Parse(c.text);
    ASSERT_TRUE(parsed.Ok()) << c.text << ": " << parsed.ErrorMessage();
    EXPECT_EQ(*parsed, c.expected) << c.text;
    EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
  }
  EXPECT_EQ(DateTime::Parse("2026-12-30T10:20:30.123456789")->Ticks(),
            At(2026, 12, 30, 10, 20, 30).Ticks() + 1234567);
  const char* bad[] = {"",
                       "tomorrow",
                       "2026-13-01",
                       "2026-12-30T25:00",
                       "2026-12-30T",
                       "2026-12-30T10:20:30.",
                       "2026-12-30T10:20+15:00",
                       "0001-01-01T00:00:00+01:00",
                       "2026-12-30T10:20+02:",
                       "2026-1-5",
                       "2026-12-30X"};
  for (const char* text : bad) {
    EXPECT_FALSE(DateTime::Parse(text).Ok()) << text;
  }
}

TEST(DateTimeTest, UnixMilliseconds) {
  EXPECT_EQ(At(1970, 1, 1, 0, 0, 1, 500, DateTimeKind::kUtc).ToUnixMilliseconds(), 1500);
  EXPECT_EQ(At(2026, 12, 30, 10, 20, 30).ToUnixMilliseconds(), 1798626030000);
  EXPECT_EQ(DateTime(DateTime::kUnixEpochTicks - 1).ToUnixMilliseconds(), -1);
  EXPECT_EQ(At(1969, 12, 31, 23, 59, 59, 999).ToUnixMilliseconds(), -1);
  const DateTime back = DateTime::FromUnixMilliseconds(1798626030123);
  EXPECT_EQ(back, At(2026, 12, 30, 10, 20, 30, 123));
  EXPECT_EQ(back.Kind(), DateTimeKind::kUtc);
  EXPECT_EQ(DateTime::FromUnixMilliseconds(INT64_MIN).Ticks(), 0);
  EXPECT_EQ(DateTime::FromUnixMilliseconds(INT64_MAX).Ticks(), DateTime::kMaxTicks - 9999);
}

TEST(DateTimeTest, ClocksAndZoneConversions) {
  const DateTime utc = DateTime::UtcNow();
  const DateTime local = DateTime::Now();
  EXPECT_EQ(utc.Kind(), DateTimeKind::kUtc);
  EXPECT_EQ(local.Kind(), DateTimeKind::kLocal);
  EXPECT_LT(std::abs((local.ToUniversalTime() - utc).TotalSeconds()), 60.0);
  EXPECT_GT(utc.Year(), 2020);

  const DateTime noon = At(2026, 3, 15, 12, 0, 0, 0, DateTimeKind::kUtc);
  EXPECT_EQ(noon.ToLocalTime().ToUniversalTime(), noon);
  EXPECT_EQ(noon.ToLocalTime().ToUnixMilliseconds(), noon.ToUnixMilliseconds());
  // Unspecified times read as UTC.
  EXPECT_EQ(At(2026, 3, 15, 12).ToUniversalTime(), noon);
  EXPECT_EQ(At(2026, 3, 15, 12).ToLocalTime(), noon.ToLocalTime());
}

// Runs the test body under a POSIX zone rule, so the zone arithmetic is checked away from UTC.
class DateTimeZoneTest : public ::testing::Test {
 protected:
  void SetZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }
  void SetUp() override {
    const char* saved = std::getenv("TZ");
    hadZone_ = saved != nullptr;
    if (hadZone_) savedZone_ = saved;
  }
  void TearDown() override {
    if (hadZone_) {
      setenv("TZ", savedZone_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool hadZone_ = false;
  std::string savedZone_;
};

TEST_F(DateTimeZoneTest, ConvertsWithTheZoneOffset) {
  SetZone("IST-5:30");
  const DateTime noon = At(2026, 3, 15, 12, 0, 0, 0, DateTimeKind::kUtc);
  const DateTime local = noon.ToLocalTime();
  EXPECT_EQ(local, At(2026, 3, 15, 17, 30));
  EXPECT_EQ(local.Kind(), DateTimeKind::kLocal);
  EXPECT_EQ(local.ToUniversalTime(), noon);
  EXPECT_EQ(local.ToUnixMilliseconds(), noon.ToUnixMilliseconds());
}

TEST_F(DateTimeZoneTest, FollowsDaylightSavingChanges) {
  SetZone("EST5EDT,M3.2.0,M11.1.0");  // clocks go forward at 02:00 on 2026-03-08
  EXPECT_EQ(At(2026, 3, 8, 6, 59, 0, 0, DateTimeKind::kUtc).ToLocalTime(), At(2026, 3, 8, 1, 59));
  EXPECT_EQ(At(2026, 3, 8, 7, 0, 0, 0, DateTimeKind::kUtc).ToLocalTime(), At(2026, 3, 8, 3, 0));
  EXPECT_EQ(DateTime(At(2026, 3, 8, 3, 30).Ticks(), DateTimeKind::kLocal).ToUniversalTime(),
            At(2026, 3, 8, 7, 30));
  EXPECT_EQ(DateTime(At(2026, 7, 1, 12, 0).Ticks(), DateTimeKind::kLocal).ToUniversalTime(),
            At(2026, 7, 1, 16, 0));
  EXPECT_EQ(DateTime(At(2026, 12, 1, 12, 0).Ticks(), DateTimeKind::kLocal).ToUniversalTime(),
            At(2026, 12, 1, 17, 0));
}

}  // namespace
}  // namespace engine
