/*
 * Reads floating-point numbers and integers from text in a culture's spelling. Plain decimals go
 * straight to from_chars; other floating text is scanned as prefix, digits, exponent and suffix,
 * and rebuilt in the one spelling from_chars accepts. Integers are accumulated by hand in 64
 * unsigned bits and checked against the target type. The Parse methods report an Error, and the
 * Try and Or variants call them and replace that error with an empty optional or the fallback.
 */
#include "engine/text/number_parse.h"

#include <charconv>
#include <limits>
#include <string>

#include "engine/text/ascii.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

// Advances pos only on a match. An empty token must not match: an empty group separator would
// otherwise keep the digit loop running without progress. pos must not exceed the text's length.
bool Consume(std::string_view text, size_t& pos, std::string_view token) {
  if (token.empty() || !text.substr(pos).starts_with(token)) return false;
  pos += token.size();
  return true;
}

// Decimal exponent of the first non-zero digit of "ddd.ddd" times 10^exponent; >= 0 means at least 1.
int64_t LeadingExponent(std::string_view mantissa, int64_t exponent) {
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  const size_t first = mantissa.find_first_of("123456789");
  // "123.4" has its point at 3 and first non-zero digit at 0, giving 2; "0.005" has them at 1 and
  // 4, giving -3. The mantissa must contain a non-zero digit.
  const int64_t position = first < point ? static_cast<int64_t>(point - first) - 1
                                         : static_cast<int64_t>(point) - static_cast<int64_t>(first);
  return position + exponent;
}

// An optional "-", digits and at most one ".", in a culture that spells them so: the form from_chars reads.
bool IsPlainDecimal(std::string_view text, const NumberFormatInfo& info) {
  // from_chars knows only "." and "-", so a culture with other spellings takes the general path,
  // as do a leading plus sign and an exponent.
  if (info.decimalSeparator != "." || info.negativeSign != "-") return false;
  size_t pos = !text.empty() && text[0] == '-' ? 1 : 0;
  bool digit = false;
  bool point = false;
  for (; pos < text.size(); ++pos) {
    if (IsAsciiDigit(text[pos])) {
      digit = true;
    } else if (text[pos] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

template <class T>
Result<T> ParseFloating(std::string_view text, const NumberFormatInfo& info, std::string_view typeName) {
  const auto bad = [&] { return Result<T>(Error{Strings::QuoteForMessage(text) + " is not a number"}); };
  const std::string_view body = TrimAsciiBlanks(text);
  if (IsPlainDecimal(body, info)) {
    // Chart data is almost always plain "-12.5": read it in place, without the copy the general path makes.
    T value{};
    const auto result = std::from_chars(body.data(), body.data() + body.size(), value);
    // An out-of-range result is not reported here; it falls through to the general path, which
    // tells too large from too small.
    if (result.ec == std::errc() && result.ptr == body.data() + body.size()) return value;
  }

  if (Strings::EqualsIgnoreCase(body, info.nanSymbol)) return std::numeric_limits<T>::quiet_NaN();
  if (Strings::EqualsIgnoreCase(body, info.positiveInfinitySymbol) ||
      Strings::EqualsIgnoreCase(body, info.positiveSign + info.positiveInfinitySymbol)) {
    return std::numeric_limits<T>::infinity();
  }
  if (Strings::EqualsIgnoreCase(body, info.negativeInfinitySymbol) ||
      Strings::EqualsIgnoreCase(body, info.negativeSign + info.positiveInfinitySymbol)) {
    return -std::numeric_limits<T>::infinity();
  }

  size_t pos = 0;
  bool negative = false;
  bool signed_ = false;
  bool parentheses = false;
  bool closed = false;
  bool currency = false;
  // The prefix and suffix loops share these flags, so one sign is accepted in total: in "-5-" the
  // second sign stays unread and the text is rejected. Parentheses rule out a sign as well.
  const auto sign = [&] {
    if (signed_ || parentheses) return false;
    if (Consume(body, pos, info.negativeSign)) {
      negative = true;
    } else if (!Consume(body, pos, info.positiveSign)) {
      return false;
    }
    return signed_ = true;
  };
  const auto currencySymbol = [&] {
    if (currency || !(Consume(body, pos, info.currencySymbol) || Consume(body, pos, "$"))) return false;
    return currency = true;
  };

  // Sign, parenthesis and currency may come in either order, so "-$5", "$-5" and "($5)" all read
  // as -5. Blanks are skipped only after a currency symbol: "$ 5" reads, "- 5" does not.
  while (true) {
    if (sign()) continue;
    if (!signed_ && !parentheses && Consume(body, pos, "(")) {
      parentheses = negative = true;
      continue;
    }
    if (currencySymbol()) {
      while (pos < body.size() && IsAsciiBlank(body[pos])) ++pos;
      continue;
    }
    break;
  }

  // Collects digits and at most one '.', whatever the culture writes: "1.234,5" with a comma as
  // decimal separator becomes "1234.5". The sign is left out and applied at the end.
  std::string number;
  bool sawDigit = false;
  bool sawPoint = false;
  while (pos < body.size()) {
    if (IsAsciiDigit(body[pos])) {
      number += body[pos++];
      sawDigit = true;
    } else if (!sawPoint && Consume(body, pos, info.decimalSeparator)) {
      number += '.';
      sawPoint = true;
    } else if (!(sawDigit && !sawPoint && Consume(body, pos, info.groupSeparator))) {
      break;
    }
  }
  if (!sawDigit) return bad();
  const size_t mantissaLength = number.size();

  int64_t exponent = 0;
  if (pos < body.size() && (body[pos] == 'e' || body[pos] == 'E')) {
    // A separate cursor lets the exponent be tried without committing. In "5e" no digit follows,
    // so pos stays on the 'e' and the text is rejected below.
    size_t p = pos + 1;
    const bool exponentNegative = Consume(body, p, info.negativeSign);
    if (!exponentNegative) Consume(body, p, info.positiveSign);
    if (p < body.size() && IsAsciiDigit(body[p])) {
      for (; p < body.size() && IsAsciiDigit(body[p]); ++p) {
        exponent = std::min<int64_t>(exponent * 10 + (body[p] - '0'), 1'000'000'000);  // far past any range
      }
      if (exponentNegative) exponent = -exponent;
      number += 'e';
      number += std::to_string(exponent);
      pos = p;
    }
  }

  // The order of trailing parts is free too, and blanks may stand between them, so "5 $" and "(5)
  // $" are read.
  while (true) {
    if (sign() || currencySymbol()) continue;
    if (parentheses && !closed && Consume(body, pos, ")")) {
      closed = true;
      continue;
    }
    if (pos < body.size() && IsAsciiBlank(body[pos])) {
      ++pos;
      continue;
    }
    break;
  }
  if (pos != body.size() || parentheses != closed) return bad();

  T value{};
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars reports too large and too small with the same code, so the leading exponent
  // decides: "1e400" gives 400 and an error, "1e-400" gives -400 and zero, which still takes its
  // sign below.
  if (result.ec == std::errc::result_out_of_range) {
    if (LeadingExponent(std::string_view(number).substr(0, mantissaLength), exponent) >= 0) {
      return Error{Strings::QuoteForMessage(text) + " is outside the " + std::string(typeName) + " range"};
    }
    value = 0;
  } else if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
    return bad();
  }
  return negative ? -value : value;
}

template <class T>
Result<T> ParseInteger(std::string_view text, const NumberFormatInfo& info, std::string_view typeName) {
  const std::string_view body = TrimAsciiBlanks(text);
  size_t pos = 0;
  bool negative = false;
  if (Consume(body, pos, info.negativeSign)) {
    negative = true;
  } else {
    Consume(body, pos, info.positiveSign);
  }
  const size_t firstDigit = pos;
  uint64_t magnitude = 0;
  bool overflow = false;
  for (; pos < body.size() && IsAsciiDigit(body[pos]); ++pos) {
    const uint64_t digit = static_cast<uint64_t>(body[pos] - '0');
    // Tests before multiplying, since unsigned arithmetic would wrap silently. After
    // 1844674407370955161, a 5 still fits 64 bits and a 6 does not. The loop runs on after an
    // overflow so that the whole text is still checked for form.
    if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) overflow = true;
    magnitude = magnitude * 10 + digit;
  }
  // Form is checked before range, so a long digit run followed by a letter is reported as not an
  // integer.
  if (pos == firstDigit || pos != body.size()) {
    return Error{Strings::QuoteForMessage(text) + " is not an integer"};
  }
  // The negative side reaches one further: for int32_t the limit is 2147483647, or 2147483648
  // after a minus sign. Negating in unsigned arithmetic below lets that lowest value through
  // without signed overflow.
  const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
  if (overflow || magnitude > limit) {
    return Error{Strings::QuoteForMessage(text) + " is outside the " + std::string(typeName) + " range"};
  }
  return negative ? static_cast<T>(uint64_t{0} - magnitude) : static_cast<T>(magnitude);
}

template <class T>
std::optional<T> ToOptional(Result<T> result) {
  if (!result) return std::nullopt;
  return *result;
}

}  // namespace

Result<float> NumberParse::ParseFloat(std::string_view text, const CultureInfo& culture) {
  return ParseFloating<float>(text, culture.Number(), "float");
}
Result<double> NumberParse::ParseDouble(std::string_view text, const CultureInfo& culture) {
  return ParseFloating<double>(text, culture.Number(), "double");
}
Result<int32_t> NumberParse::ParseInt32(std::string_view text, const CultureInfo& culture) {
  return ParseInteger<int32_t>(text, culture.Number(), "Int32");
}
Result<int64_t> NumberParse::ParseInt64(std::string_view text, const CultureInfo& culture) {
  return ParseInteger<int64_t>(text, culture.Number(), "Int64");
}

// The Try variants drop the message, so bad form and out of range look the same to the caller.
std::optional<float> NumberParse::TryParseFloat(std::string_view text, const CultureInfo& culture) {
  return ToOptional(ParseFloat(text, culture));
}
std::optional<double> NumberParse::TryParseDouble(std::string_view text, const CultureInfo& culture) {
  return ToOptional(ParseDouble(text, culture));
}
std::optional<int32_t> NumberParse::TryParseInt32(std::string_view text, const CultureInfo& culture) {
  return ToOptional(ParseInt32(text, culture));
}
std::optional<int64_t> NumberParse::TryParseInt64(std::string_view text, const CultureInfo& culture) {
  return ToOptional(ParseInt64(text, culture));
}

// An out-of-range value also yields the fallback, but one too small for the type does not: "1e-50"
// parses successfully as 0.
float NumberParse::FloatOr(std::string_view text, float fallback, const CultureInfo& culture) {
  return ParseFloat(text, culture).ValueOr(fallback);
}
double NumberParse::DoubleOr(std::string_view text, double fallback, const CultureInfo& culture) {
  return ParseDouble(text, culture).ValueOr(fallback);
}
int32_t NumberParse::Int32Or(std::string_view text, int32_t fallback, const CultureInfo& culture) {
  return ParseInt32(text, culture).ValueOr(fallback);
}
int64_t NumberParse::Int64Or(std::string_view text, int64_t fallback, const CultureInfo& culture) {
  return ParseInt64(text, culture).ValueOr(fallback);
}

}  // namespace engine
