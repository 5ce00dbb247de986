/*
 * Converts between calendar dates, text and a count of ticks since 0001-01-01. Day numbers come
 * from DaysFromCivil and go back through CivilFromDays; time of day is plain tick arithmetic on
 * top. Format and ParseExact share one tokenizer, so they accept the same patterns. Parse tries
 * the ISO reader first and the stored patterns after it. The constructor and AddTicks pin results
 * to the supported range, while FromParts and the parsers report bad input as errors.
 */
#include "engine/text/date_time.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "engine/core/log.h"
#include "engine/text/ascii.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

// 1969 years of 365 days make 718,685, and their 477 leap days bring it to 719,162.
constexpr int64_t kDaysTo1970 = 719'162;  // days from 0001-01-01 to 1970-01-01

bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// `month` indexes the table, so it must be 1..12; callers test it earlier in the same condition.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 0001-01-01 of a valid proleptic Gregorian date (era arithmetic over 400-year cycles).
int64_t DaysFromCivil(int year, int month, int day) {
  // Years are counted from March, which puts the leap day at the very end of a year; January and
  // February belong to the year before.
  const int64_t y = year - (month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  // Months from March on run in five-month groups of 153 days, and this formula gives the days
  // before each. April 1: (153 * 1 + 2) / 5 = 31. February 29: (153 * 11 + 2) / 5 + 28 = 365, the
  // last possible day.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146,097 days, and 719,468 is the distance from 0000-03-01 to
  // 1970-01-01. Check: 0001-01-01 has dayOfEra 306, and 306 - 719,468 + 719,162 = 0.
  return era * 146'097 + dayOfEra - 719'468 + kDaysTo1970;
}

struct CivilDate {
  int year;
  int month;
  int day;
};

// The inverse of DaysFromCivil; the two must keep the same constants and the same March-based
// year.
CivilDate CivilFromDays(int64_t days) {
  const int64_t z = days - kDaysTo1970 + 719'468;
  const int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
  const int64_t dayOfEra = z - era * 146'097;
  // Takes the leap days out before dividing by 365. On the last day of an era, 146,096 - 100 + 4 -
  // 1 = 145,999, which gives year 399; without the last term it would reach 400.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Month counted from March, 0..11. Day 306 gives 1532 / 153 = 10, which is January, and the next
  // line then gives day 1.
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

// Rounds towards minus infinity where `/` rounds towards zero: -1 over 1000 gives -1, not 0. Times
// before 1970 need this.
int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Seconds east of UTC that the system's zone applies at the given UTC instant.
int64_t LocalOffsetSeconds(int64_t utcTicks) {
  const std::time_t seconds =
      static_cast<std::time_t>(FloorDiv(utcTicks - DateTime::kUnixEpochTicks, TimeSpan::kTicksPerSecond));
  std::tm local{};
  // If the system cannot convert the instant, local time equals UTC.
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

std::string Quote(std::string_view text) {
  return Strings::QuoteForMessage(text);
}

// ---- Pattern engine ----

enum class Field { kLiteral, kYear, kMonth, kDay, kHour24, kHour12, kMinute, kSecond, kAmPm };

// One piece of a pattern: a field to write or read, or text that must appear as it stands.
struct Token {
  Field field;
  std::string literal;  // kLiteral only
};

struct FieldSpelling {
  std::string_view text;
  Field field;
};
// A run of letters must equal one of these spellings in full, so "yy" and "MMM" are refused.
constexpr FieldSpelling kFields[] = {{"yyyy", Field::kYear}, {"MM", Field::kMonth},  {"dd", Field::kDay},
                                     {"HH", Field::kHour24}, {"hh", Field::kHour12}, {"mm", Field::kMinute},
                                     {"ss", Field::kSecond}, {"tt", Field::kAmPm}};

// Letters listed here but missing from kFields, such as 'f' or 'K', make a pattern fail instead of
// printing as text. Other letters are literals, so the T in "yyyy-MM-ddTHH:mm" needs no quotes.
bool IsPatternLetter(char c) {
  return std::string_view("yMdHhmstfFzKg").find(c) != std::string_view::npos;
}

// Joins neighbouring literal characters into one token, whichever of quotes, backslash or plain
// text they came from.
void AppendLiteral(std::vector<Token>& tokens, char c) {
  if (tokens.empty() || tokens.back().field != Field::kLiteral) tokens.push_back({Field::kLiteral, ""});
  tokens.back().literal += c;
}

Result<std::vector<Token>> Tokenize(std::string_view pattern) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '\'') {
      const size_t close = pattern.find('\'', i + 1);
      if (close == std::string_view::npos)
        return Error{"date pattern " + Quote(pattern) + " has an unclosed quote"};
      // A backslash inside quotes is an ordinary character, and an empty pair of quotes adds
      // nothing.
      for (size_t k = i + 1; k < close; ++k) AppendLiteral(tokens, pattern[k]);
      i = close + 1;
    } else if (c == '\\') {
      if (i + 1 >= pattern.size()) return Error{"date pattern " + Quote(pattern) + " ends in a backslash"};
      AppendLiteral(tokens, pattern[i + 1]);
      i += 2;
    } else if (IsPatternLetter(c)) {
      // A run of the same letter forms one token, so "yyyyMMdd" splits into three fields without
      // separators.
      size_t end = i;
      while (end < pattern.size() && pattern[end] == c) ++end;
      const std::string_view run = pattern.substr(i, end - i);
      const FieldSpelling* match = nullptr;
      for (const FieldSpelling& spelling : kFields) {
        if (spelling.text == run) match = &spelling;
      }
      if (match == nullptr) {
        return Error{"date pattern " + Quote(pattern) + " uses the unsupported token '" + std::string(run) +
                     "'"};
      }
      tokens.push_back({match->field, ""});
      i = end;
    } else {
      AppendLiteral(tokens, c);
      ++i;
    }
  }
  return tokens;
}

// Pads with zeros on the left only; a value wider than `width` is written whole.
void AppendPadded(std::string& out, int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
  out += digits;
}

// Needs exactly `count` digits and moves `pos` only on success. There is no sign, so results are
// never negative.
std::optional<int> ReadDigits(std::string_view text, size_t& pos, int count) {
  if (pos + count > text.size()) return std::nullopt;
  int value = 0;
  for (int k = 0; k < count; ++k) {
    const char c = text[pos + k];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return value;
}

// The defaults fill in what a pattern leaves out: "07:30" read with "HH:mm" is 07:30 on
// 0001-01-01.
struct Fields {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int64_t fractionTicks = 0;
};

Result<DateTime> Assemble(const Fields& f, std::string_view text) {
  // The month is tested before DaysInMonth uses it. The time fields need only upper limits because
  // ReadDigits gives no negatives; a leap second, 60, is refused.
  if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 ||
      f.day > DaysInMonth(f.year, f.month) || f.hour > 23 || f.minute > 59 || f.second > 59) {
    return Error{Quote(text) + " names no valid date and time"};
  }
  const int64_t ticks = DaysFromCivil(f.year, f.month, f.day) * TimeSpan::kTicksPerDay +
                        f.hour * TimeSpan::kTicksPerHour + f.minute * TimeSpan::kTicksPerMinute +
                        f.second * TimeSpan::kTicksPerSecond + f.fractionTicks;
  return DateTime(ticks);
}

// ISO 8601 subset; nullopt when the text is not of that shape at all.
std::optional<Result<DateTime>> ParseIso(std::string_view text) {
  size_t pos = 0;
  Fields f;
  const auto year = ReadDigits(text, pos, 4);
  // Four digits and a dash commit the text to ISO. Up to here the caller may still try other
  // patterns; after it each failure is a final error.
  if (!year || pos >= text.size() || text[pos] != '-') return std::nullopt;
  const auto bad = [&] { return Result<DateTime>(Error{Quote(text) + " is not a valid ISO 8601 date"}); };
  ++pos;
  const auto month = ReadDigits(text, pos, 2);
  if (!month || pos >= text.size() || text[pos] != '-') return bad();
  ++pos;
  const auto day = ReadDigits(text, pos, 2);
  if (!day) return bad();
  f.year = *year;
  f.month = *month;
  f.day = *day;
  int64_t offsetMinutes = 0;
  DateTimeKind kind = DateTimeKind::kUnspecified;
  // A date alone means midnight, with the kind left unspecified.
  if (pos < text.size()) {
    if (text[pos] != 'T' && text[pos] != 't' && text[pos] != ' ') return bad();
    ++pos;
    const auto hour = ReadDigits(text, pos, 2);
    if (!hour || pos >= text.size() || text[pos] != ':') return bad();
    ++pos;
    const auto minute = ReadDigits(text, pos, 2);
    if (!minute) return bad();
    f.hour = *hour;
    f.minute = *minute;
    if (pos < text.size() && text[pos] == ':') {
      ++pos;
      const auto second = ReadDigits(text, pos, 2);
      if (!second) return bad();
      f.second = *second;
      if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        ++pos;
        // Each digit is worth a tenth of the one before. For ".25" that is 2 * 1,000,000 + 5 *
        // 100,000 = 2,500,000 ticks, a quarter of a second.
        int64_t scale = TimeSpan::kTicksPerSecond;
        const size_t start = pos;
        for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
          scale /= 10;  // digits past the seventh fall below a tick and are dropped
          f.fractionTicks += (text[pos] - '0') * scale;
        }
        if (pos == start) return bad();
      }
    }
    if (pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z')) {
      ++pos;
      kind = DateTimeKind::kUtc;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      const int sign = text[pos] == '-' ? -1 : 1;
      ++pos;
      const auto offsetHours = ReadDigits(text, pos, 2);
      if (!offsetHours) return bad();
      std::optional<int> offsetMins = 0;
      // Accepts "+02", "+0200" and "+02:00". Both branches of the conditional yield `pos` itself,
      // so ReadDigits advances it past the minutes.
      if (pos < text.size()) offsetMins = ReadDigits(text, text[pos] == ':' ? ++pos : pos, 2);
      if (!offsetMins || *offsetHours > 14 || *offsetMins > 59) return bad();
      offsetMinutes = sign * (*offsetHours * 60 + *offsetMins);
      kind = DateTimeKind::kUtc;
    }
  }
  // Anything left over, even a single character, makes the text invalid.
  if (pos != text.size()) return bad();
  Result<DateTime> local = Assemble(f, text);
  if (!local) return local;
  // The offset is what local time is ahead of UTC, so it is subtracted: 12:00+02:00 becomes 10:00
  // and 12:00-05:00 becomes 17:00. Without an offset nothing changes.
  const int64_t utcTicks = local->Ticks() - offsetMinutes * TimeSpan::kTicksPerMinute;
  // Checked here because the constructor would silently pin the value. 0001-01-01T00:00+01:00
  // falls before tick 0 and is an error.
  if (utcTicks < 0 || utcTicks > DateTime::kMaxTicks) return bad();
  return DateTime(utcTicks, kind);
}

}  // namespace

TimeSpan TimeSpan::FromUnits(double value, int64_t ticksPerUnit) {
  if (std::isnan(value)) return TimeSpan();
  const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
  // The limit is 2^63, since INT64_MAX has no exact double. Converting a double at or beyond it to
  // int64_t is undefined, so both ends saturate first.
  if (ticks >= 9.2233720368547758e18) return TimeSpan(INT64_MAX);
  if (ticks <= -9.2233720368547758e18) return TimeSpan(INT64_MIN);
  return TimeSpan(static_cast<int64_t>(ticks));
}

// Pins out-of-range ticks to the nearest end. The getters and AddTicks rely on ticks_ never being
// negative.
DateTime::DateTime(int64_t ticks, DateTimeKind kind)
    : ticks_(ticks < 0           ? 0
             : ticks > kMaxTicks ? kMaxTicks
                                 : ticks),
      kind_(kind) {}

// Refuses what the constructor would pin: April 31 or hour 24 is an error, not a neighbouring
// date.
Result<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                     int millisecond, DateTimeKind kind) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    return Error{"date parts out of range"};
  }
  const int64_t ticks = DaysFromCivil(year, month, day) * TimeSpan::kTicksPerDay +
                        hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute +
                        second * TimeSpan::kTicksPerSecond + millisecond * TimeSpan::kTicksPerMillisecond;
  return DateTime(ticks, kind);
}

DateTime DateTime::UtcNow() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  // One tick is 100 nanoseconds; the clock counts from 1970, so the epoch's own ticks are added
  // below.
  const int64_t ticks =
      std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch)
          .count();
  return DateTime(kUnixEpochTicks + ticks, DateTimeKind::kUtc);
}

DateTime DateTime::Now() {
  return UtcNow().ToLocalTime();
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
  // The limits are applied in milliseconds, before the multiplication, which could overflow for a
  // large input.
  const int64_t limit = (kMaxTicks - kUnixEpochTicks) / TimeSpan::kTicksPerMillisecond;
  if (milliseconds > limit) milliseconds = limit;
  if (milliseconds < -kUnixEpochTicks / TimeSpan::kTicksPerMillisecond) {
    milliseconds = -kUnixEpochTicks / TimeSpan::kTicksPerMillisecond;
  }
  return DateTime(kUnixEpochTicks + milliseconds * TimeSpan::kTicksPerMillisecond, DateTimeKind::kUtc);
}

// Year, Month and Day each repeat the whole conversion; code that needs all three does better to
// call CivilFromDays once, as Format does.
int DateTime::Year() const {
  return CivilFromDays(ticks_ / TimeSpan::kTicksPerDay).year;
}
int DateTime::Month() const {
  return CivilFromDays(ticks_ / TimeSpan::kTicksPerDay).month;
}
int DateTime::Day() const {
  return CivilFromDays(ticks_ / TimeSpan::kTicksPerDay).day;
}

int DateTime::DayOfYear() const {
  const int64_t days = ticks_ / TimeSpan::kTicksPerDay;
  // The distance from January 1 starts at 0, hence the added 1: February 1 gives 32.
  return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

// Day 0 yields 1 and day 6 yields 0, so the enum has to number Sunday 0 and Monday 1.
engine::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Compares against the room left rather than adding first, so even extreme arguments cannot
  // overflow; the kind is kept.
  if (ticks > 0 && ticks > kMaxTicks - ticks_) return DateTime(kMaxTicks, kind_);
  if (ticks < 0 && ticks < -ticks_) return DateTime(0, kind_);
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::ToUniversalTime() const {
  // An unspecified time is taken to be UTC already and only gets the label.
  if (kind_ != DateTimeKind::kLocal) return DateTime(ticks_, DateTimeKind::kUtc);
  // The offset depends on the instant; a second look settles times next to a zone change.
  const int64_t guess = ticks_ - LocalOffsetSeconds(ticks_) * TimeSpan::kTicksPerSecond;
  // Take a zone going from +1 to +2 at 01:00 UTC. Local 01:30 is first looked up as if it were UTC
  // and finds +2, so the guess is 23:30 the day before; there the offset is +1, giving the right
  // 00:30 UTC.
  return DateTime(ticks_ - LocalOffsetSeconds(guess) * TimeSpan::kTicksPerSecond, DateTimeKind::kUtc);
}

// Unspecified times count as UTC here as well, so the offset is added to them.
DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::kLocal) return *this;
  return DateTime(ticks_, DateTimeKind::kLocal)
      .AddTicks(LocalOffsetSeconds(ticks_) * TimeSpan::kTicksPerSecond);
}

int64_t DateTime::ToUnixMilliseconds() const {
  // Floors, so one tick before the epoch gives -1 rather than 0.
  return FloorDiv(ToUniversalTime().ticks_ - kUnixEpochTicks, TimeSpan::kTicksPerMillisecond);
}

// Fails only on a bad pattern. Output does not depend on the current culture: digits are plain and
// the marks are "AM" and "PM".
Result<std::string> DateTime::Format(std::string_view pattern) const {
  Result<std::vector<Token>> tokens = Tokenize(pattern);
  if (!tokens) return Error{tokens.ErrorMessage()};
  const CivilDate date = CivilFromDays(ticks_ / TimeSpan::kTicksPerDay);
  std::string out;
  for (const Token& token : *tokens) {
    switch (token.field) {
      case Field::kLiteral:
        out += token.literal;
        break;
      case Field::kYear:
        AppendPadded(out, date.year, 4);
        break;
      case Field::kMonth:
        AppendPadded(out, date.month, 2);
        break;
      case Field::kDay:
        AppendPadded(out, date.day, 2);
        break;
      case Field::kHour24:
        AppendPadded(out, Hour(), 2);
        break;
      case Field::kHour12:
        // Hours 0 and 12 both show as 12, and 13 shows as 01.
        AppendPadded(out, Hour() % 12 == 0 ? 12 : Hour() % 12, 2);
        break;
      case Field::kMinute:
        AppendPadded(out, Minute(), 2);
        break;
      case Field::kSecond:
        AppendPadded(out, Second(), 2);
        break;
      case Field::kAmPm:
        out += Hour() < 12 ? "AM" : "PM";
        break;
    }
  }
  return out;
}

std::string DateTime::ToString() const {
  return ToString(kGeneralPattern);
}

// Never fails: with a bad pattern it logs the reason and returns the pattern itself as the text.
std::string DateTime::ToString(std::string_view pattern) const {
  Result<std::string> text = Format(pattern);
  if (text) return std::move(text).Value();
  Log::Warning(text.ErrorMessage());
  return std::string(pattern);
}

Result<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern) {
  Result<std::vector<Token>> tokens = Tokenize(pattern);
  if (!tokens) return Error{tokens.ErrorMessage()};
  const auto mismatch = [&] {
    return Result<DateTime>(Error{Quote(text) + " does not match the date pattern " + Quote(pattern)});
  };
  Fields f;
  // Stays empty until a mark is read. The mark may stand before or after the hour, so the two are
  // combined only after the loop.
  std::optional<bool> pm;
  bool twelveHour = false;
  size_t pos = 0;
  for (const Token& token : *tokens) {
    if (token.field == Field::kLiteral) {
      // substr needs `pos` to lie within the text, which holds because each token advances it only
      // past characters it has matched.
      if (text.substr(pos, token.literal.size()) != token.literal) return mismatch();
      pos += token.literal.size();
      continue;
    }
    if (token.field == Field::kAmPm) {
      const std::string_view mark = text.substr(pos, 2);
      if (EqualsAsciiIgnoreCase(mark, "AM")) {
        pm = false;
      } else if (EqualsAsciiIgnoreCase(mark, "PM")) {
        pm = true;
      } else {
        return mismatch();
      }
      pos += 2;
      continue;
    }
    // Widths are fixed, so "7:05" does not match "HH:mm" but "07:05" does.
    const std::optional<int> value = ReadDigits(text, pos, token.field == Field::kYear ? 4 : 2);
    if (!value) return mismatch();
    switch (token.field) {
      case Field::kYear:
        f.year = *value;
        break;
      case Field::kMonth:
        f.month = *value;
        break;
      case Field::kDay:
        f.day = *value;
        break;
      case Field::kHour24:
        f.hour = *value;
        // If a pattern names both kinds of hour, the later one decides the value and how the mark
        // is applied.
        twelveHour = false;
        break;
      case Field::kHour12:
        if (*value > 12) return mismatch();
        f.hour = *value;
        twelveHour = true;
        break;
      case Field::kMinute:
        f.minute = *value;
        break;
      case Field::kSecond:
        f.second = *value;
        break;
      case Field::kLiteral:
      case Field::kAmPm:
        break;
    }
  }
  if (pos != text.size()) return mismatch();
  // Without a mark, a 12-hour value is used as read, so 12 stays noon.
  if (pm.has_value()) {
    if (twelveHour) {
      // The remainder turns 12 into 0 first: 12 AM gives 0, 12 PM gives 12 and 03 PM gives 15.
      f.hour = f.hour % 12 + (*pm ? 12 : 0);
    } else if ((f.hour >= 12) != *pm) {
      return mismatch();
    }
  }
  return Assemble(f, text);
}

// The first pattern that fits wins, so the order decides when a text fits several; the reasons for
// failures are dropped.
std::optional<DateTime> DateTime::TryParseAny(std::string_view text,
                                              std::span<const std::string_view> patterns) {
  for (std::string_view pattern : patterns) {
    Result<DateTime> parsed = ParseExact(text, pattern);
    if (parsed) return *parsed;
  }
  return std::nullopt;
}

// ParseIso's optional tells only whether the text looks like ISO. If it does, its result is
// returned even when it is an error, so "2024-13-01" never reaches the patterns.
Result<DateTime> DateTime::Parse(std::string_view text) {
  const std::string_view trimmed = Strings::Trim(text);
  // The stored patterns all start with a two-digit field, so an ISO-shaped text is read as ISO alone.
  if (std::optional<Result<DateTime>> iso = ParseIso(trimmed)) return std::move(*iso);
  if (std::optional<DateTime> parsed = TryParseAny(
          trimmed,
          {kGeneralPattern, kGameTimePattern, kGameTime12HourPattern, kDatePattern, kDayFirstPattern})) {
    return *parsed;
  }
  return Error{Quote(trimmed) + " is not a date"};
}

}  // namespace engine
