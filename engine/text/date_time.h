#pragma once

#include <compare>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace engine {

// A signed duration in 100 ns ticks. The From* factories round to the nearest tick, give 0 for NaN and
// saturate at the int64 range.
class TimeSpan {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

  static TimeSpan FromMilliseconds(double value) { return FromUnits(value, kTicksPerMillisecond); }
  static TimeSpan FromSeconds(double value) { return FromUnits(value, kTicksPerSecond); }
  static TimeSpan FromMinutes(double value) { return FromUnits(value, kTicksPerMinute); }
  static TimeSpan FromHours(double value) { return FromUnits(value, kTicksPerHour); }
  static TimeSpan FromDays(double value) { return FromUnits(value, kTicksPerDay); }

  constexpr int64_t Ticks() const { return ticks_; }
  // Components truncate toward zero, so -1.5 s has Seconds() == -1 and Milliseconds() == -500.
  int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
  int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
  int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
  int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
  int Milliseconds() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
  double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
  double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks_) / kTicksPerMillisecond; }

  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
  constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  static TimeSpan FromUnits(double value, int64_t ticksPerUnit);
  int64_t ticks_ = 0;
};

enum class DateTimeKind { kUnspecified, kUtc, kLocal };
enum class DayOfWeek { kSunday, kMonday, kTuesday, kWednesday, kThursday, kFriday, kSaturday };

// A point on the proleptic Gregorian calendar: 100 ns ticks since 0001-01-01 00:00:00, from 0 to
// 9999-12-31 23:59:59.9999999, plus a kind. Arithmetic saturates at both ends of that range.
// Comparison looks at ticks only, as the kind only says how to read them.
//
// Unspecified times are read as UTC wherever a zone matters (ToLocalTime, ToUnixMilliseconds), so parsed
// dates give the same instant on every machine.
//
// Text patterns (invariant culture) are built from the tokens yyyy MM dd HH hh mm ss tt; any other
// character is a literal, as is text in single quotes or after a backslash. Other runs of pattern letters
// (y M d H h m s t f F z K g) are rejected rather than misread. Parsing is exact: each two-digit token takes
// exactly two digits, yyyy four; tt is AM or PM in any case; hh is 0..12 with 12 (and 0) AM meaning
// midnight; HH with tt must agree with it; no extra blanks. Fields a pattern lacks default to 0001-01-01
// 00:00:00. Parsed values are Unspecified.
class DateTime {
 public:
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  // The invariant patterns the game stores dates in; the general Parse tries them after ISO 8601.
  static constexpr std::string_view kGameTimePattern = "MM/dd/yyyy HH:mm";
  static constexpr std::string_view kGameTime12HourPattern = "MM/dd/yyyy hh:mm:sstt";
  static constexpr std::string_view kDayFirstPattern = "dd/MM/yyyy HH:mm:ss";
  static constexpr std::string_view kDatePattern = "MM/dd/yyyy";
  static constexpr std::string_view kGeneralPattern = "MM/dd/yyyy HH:mm:ss";  // ToString()
  static constexpr std::string_view kIsoMinutePattern = "yyyy-MM-dd HH:mm";

  constexpr DateTime() = default;
  // Ticks outside the range are clamped into it.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::kUnspecified);
  static Result<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                    int second = 0, int millisecond = 0,
                                    DateTimeKind kind = DateTimeKind::kUnspecified);
  static DateTime UtcNow();
  static DateTime Now();                                       // local wall clock, kind Local
  static DateTime FromUnixMilliseconds(int64_t milliseconds);  // kind Utc

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000); }
  engine::DayOfWeek DayOfWeek() const;
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::kTicksPerDay); }

  DateTime AddTicks(int64_t ticks) const;
  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
  DateTime AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
  DateTime AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
  DateTime AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
  DateTime AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }

  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  // Milliseconds since 1970-01-01 UTC, rounded down.
  int64_t ToUnixMilliseconds() const;

  TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
  bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

  Result<std::string> Format(std::string_view pattern) const;
  // The general form "MM/dd/yyyy HH:mm:ss".
  std::string ToString() const;
  // Format, or on a bad pattern the pattern itself (logged).
  std::string ToString(std::string_view pattern) const;

  static Result<DateTime> ParseExact(std::string_view text, std::string_view pattern);
  static std::optional<DateTime> TryParseAny(std::string_view text,
                                             std::span<const std::string_view> patterns);
  static std::optional<DateTime> TryParseAny(std::string_view text,
                                             std::initializer_list<std::string_view> patterns) {
    return TryParseAny(text, std::span<const std::string_view>(patterns.begin(), patterns.size()));
  }
  // Leading and trailing blanks ignored. ISO 8601 first: yyyy-MM-dd, optionally followed by 'T' or a space
  // and HH:mm[:ss[.fraction of up to 7 digits]], then optionally 'Z' (kind Utc) or an offset ±HH:mm / ±HHmm
  // (the instant is converted to UTC, kind Utc). Otherwise the stored patterns above, month-first before
  // day-first, so "05/06/2026 10:20:30" is May 6th.
  static Result<DateTime> Parse(std::string_view text);

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::kUnspecified;
};

}  // namespace engine
