/*
 * Turns floats, doubles, integers and Decimals into text under a format string and a culture's
 * symbols. The public methods pack their argument into a Number, and FormatNumber then picks a
 * standard layout or the custom path. Finite values are laid out from a DecimalDigits, which reads
 * as 0.digits times 10^point, so 12.5 is "125" with point 2. Rounding is done on those digits
 * first; the layout helpers only copy, pad and punctuate. A format that cannot be used comes back
 * as an Error quoting it.
 */
#include "engine/text/number_format.h"

#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/text/decimal.h"
#include "engine/text/decimal_digits.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

enum class Source { kFloat, kDouble, kInteger, kDecimal };

// `source` says which other fields are meaningful; the rest keep their defaults. A float is stored
// widened to double, which loses nothing, so only `source` remembers that it gets 7 digits instead
// of 15.
struct Number {
  Source source = Source::kInteger;
  double floating = 0;   // kFloat, kDouble
  DecimalDigits exact;   // kInteger, kDecimal
  int decimalScale = 0;  // kDecimal
};

bool IsFloating(const Number& n) {
  return n.source == Source::kFloat || n.source == Source::kDouble;
}
// Zero means no limit: integers and Decimals carry exact digits, and 'G' rounds only when the
// count is above 0.
int DefaultPrecision(const Number& n) {
  return n.source == Source::kFloat ? 7 : n.source == Source::kDouble ? 15 : 0;
}

// Gives the decimal value that the fixed, scientific and custom layouts round again. The first
// step decides ties: the double 0.15 lies just below 0.15, but 15 digits restore 0.15, which one
// decimal then takes to 0.2.
DecimalDigits ValueDigits(const Number& n) {
  return IsFloating(n) ? DecimalDigits::FromDouble(n.floating, DefaultPrecision(n), TieRule::kAwayFromZero)
                       : n.exact;
}

struct StandardSpec {
  char letter;
  int precision;  // -1 when none is given
};

// A letter and up to two digits is a standard format; anything else is custom.
std::optional<StandardSpec> ParseStandard(std::string_view format) {
  if (format.empty()) return StandardSpec{'G', -1};
  const char letter = format[0];
  if (format.size() > 3 || !((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) {
    return std::nullopt;
  }
  int precision = -1;
  for (char c : format.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    // The first digit lifts -1 to 0 before it is added, so "F0" stays distinct from "F", and "F12"
    // goes -1, 1, 12.
    precision = (precision < 0 ? 0 : precision * 10) + (c - '0');
  }
  return StandardSpec{letter, precision};
}

Error FormatError(std::string_view format, std::string_view why) {
  return Error{"number format " + Strings::QuoteForMessage(format) + " " + std::string(why)};
}

// Integer digits of d (with zeros up to the point), at least `minimum` long.
std::string IntegerDigits(const DecimalDigits& d, int minimum) {
  // Digits "12" with point 4 give "1200", and a minimum of 6 makes that "001200". A value below 1
  // has no integer digits, so the result is empty unless the minimum asks for zeros.
  std::string digits;
  if (d.point > 0) {
    const int available = static_cast<int>(d.digits.size());
    digits.assign(d.digits, 0, std::min(d.point, available));
    if (d.point > available) digits.append(d.point - available, '0');
  }
  if (static_cast<int>(digits.size()) < minimum) digits.insert(0, minimum - digits.size(), '0');
  return digits;
}

// Index 0 is the first decimal place, and places outside the stored digits read as '0'. 0.05 is
// "5" with point -1, so index 0 gives '0' and index 1 gives '5'.
char FractionDigit(const DecimalDigits& d, int index) {
  const int pos = d.point + index;
  return pos >= 0 && pos < static_cast<int>(d.digits.size()) ? d.digits[pos] : '0';
}

void AppendGrouped(std::string& out, const std::string& digits, bool grouping, const NumberFormatInfo& info) {
  for (size_t i = 0; i < digits.size(); ++i) {
    out += digits[i];
    // Counting the digits still to come aligns groups to the right: in "1234567" six remain after
    // '1' and three after '4'.
    const size_t remaining = digits.size() - 1 - i;
    if (grouping && remaining > 0 && remaining % 3 == 0) out += info.groupSeparator;
  }
}

void AppendExponent(std::string& out, int exponent, int minDigits, char expChar,
                    const NumberFormatInfo& info) {
  out += expChar;
  out += exponent < 0 ? info.negativeSign : info.positiveSign;
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  out += digits;
}

// Prints every stored digit, so d must already be rounded. maxDigits only chooses between fixed
// and scientific notation, and signedZero lets a negative zero keep its sign.
std::string General(const DecimalDigits& d, int maxDigits, bool signedZero, char expChar,
                    const NumberFormatInfo& info) {
  std::string out;
  if (d.negative && (signedZero || !d.IsZero())) out += info.negativeSign;
  if (d.IsZero()) return out + '0';
  // point is one above the scientific exponent: 0.0001 has point -3 and stays fixed, 0.00001 has
  // point -4 and does not.
  if (d.point > maxDigits || d.point < -3) {
    out += d.digits[0];
    if (d.digits.size() > 1) {
      out += info.decimalSeparator;
      out.append(d.digits, 1);
    }
    AppendExponent(out, d.point - 1, 2, expChar, info);
    return out;
  }
  if (d.point <= 0) {
    out += '0';
    out += info.decimalSeparator;
    out.append(-d.point, '0');
    return out + d.digits;
  }
  out += IntegerDigits(d, 1);
  if (static_cast<int>(d.digits.size()) > d.point) {
    out += info.decimalSeparator;
    out.append(d.digits, d.point);
  }
  return out;
}

// Cuts after `decimals` places without rounding, so callers round first or pass the value's own
// scale. Because IsZero sees the rounded digits, -0.001 at two decimals loses its sign.
std::string Fixed(const DecimalDigits& d, int decimals, bool grouping, const NumberFormatInfo& info) {
  std::string out;
  if (d.negative && !d.IsZero()) out += info.negativeSign;
  AppendGrouped(out, IntegerDigits(d, 1), grouping, info);
  if (decimals > 0) {
    out += info.decimalSeparator;
    for (int i = 0; i < decimals; ++i) out += FractionDigit(d, i);
  }
  return out;
}

// Needs d rounded to decimals + 1 significant digits. 1234.5 with two decimals arrives as "123"
// with point 4 and becomes "1.23E+003".
std::string Scientific(const DecimalDigits& d, int decimals, char expChar, const NumberFormatInfo& info) {
  std::string out;
  if (d.negative && !d.IsZero()) out += info.negativeSign;
  out += d.IsZero() ? '0' : d.digits[0];
  if (decimals > 0) {
    out += info.decimalSeparator;
    for (int i = 1; i <= decimals; ++i) out += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
  }
  AppendExponent(out, d.IsZero() ? 0 : d.point - 1, 3, expChar, info);
  return out;
}

// ---- Custom formats ----

struct CustomItem {
  enum Kind { kZero, kHash, kPoint, kPercent, kLiteral } kind;
  std::string literal;
};

// The counts must be complete before any digit is written, because the first placeholder's output
// depends on how many follow it. Both zero indexes stay -1 when their side has no '0'.
struct CustomFormat {
  std::vector<CustomItem> items;
  int integerPlaceholders = 0;
  int fractionPlaceholders = 0;
  int firstIntegerZero = -1;  // index among the integer placeholders
  int lastFractionZero = -1;  // index among the fraction placeholders
  bool grouping = false;
  int thousandsScaling = 0;
  int percents = 0;
};

// Makes one pass, appending items and keeping counts. What a comma means is open until something
// follows it: a later integer placeholder makes it grouping, while the point or the end of the
// format makes it a division by 1000. "#,##0,.0" thus gets both grouping and one scaling step.
Result<CustomFormat> ParseCustom(std::string_view format) {
  CustomFormat f;
  bool seenPoint = false;
  int pendingCommas = 0;  // commas since the last integer placeholder
  const auto literal = [&](std::string_view text) {
    if (f.items.empty() || f.items.back().kind != CustomItem::kLiteral)
      f.items.push_back({CustomItem::kLiteral, ""});
    f.items.back().literal += text;
  };
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    switch (c) {
      case '0':
      case '#':
        if (seenPoint) {
          if (c == '0') f.lastFractionZero = f.fractionPlaceholders;
          ++f.fractionPlaceholders;
        } else {
          if (c == '0' && f.firstIntegerZero < 0) f.firstIntegerZero = f.integerPlaceholders;
          if (pendingCommas > 0) f.grouping = true;
          pendingCommas = 0;
          ++f.integerPlaceholders;
        }
        f.items.push_back({c == '0' ? CustomItem::kZero : CustomItem::kHash, ""});
        break;
      case '.':
        if (!seenPoint) {
          seenPoint = true;
          f.thousandsScaling = pendingCommas;
          f.items.push_back({CustomItem::kPoint, ""});
        }
        break;
      case ',':
        if (!seenPoint && f.integerPlaceholders > 0) ++pendingCommas;
        break;
      case '%':
        ++f.percents;
        f.items.push_back({CustomItem::kPercent, ""});
        break;
      case ';':
        return FormatError(format, "uses sections (';'), which are not supported");
      case '\'':
      case '"': {
        const size_t close = format.find(c, i + 1);
        if (close == std::string_view::npos) return FormatError(format, "has an unclosed quote");
        literal(format.substr(i + 1, close - i - 1));
        i = close;
        break;
      }
      case '\\':
        if (i + 1 >= format.size()) return FormatError(format, "ends in a backslash");
        literal(format.substr(++i, 1));
        break;
      case 'E':
      case 'e': {
        // Only an E, an optional sign and then '0' count as an exponent; otherwise the letter is
        // literal, as in "0 EXP".
        const size_t next =
            i + 1 < format.size() && (format[i + 1] == '+' || format[i + 1] == '-') ? i + 2 : i + 1;
        if (next < format.size() && format[next] == '0') {
          return FormatError(format, "uses exponent placeholders, which are not supported");
        }
        literal(format.substr(i, 1));
        break;
      }
      default:
        if (format.substr(i).starts_with("\u2030"))
          return FormatError(format, "uses per mille, which is not supported");
        literal(format.substr(i, 1));
        break;
    }
  }
  if (!seenPoint) f.thousandsScaling = pendingCommas;
  return f;
}

Result<std::string> FormatCustom(DecimalDigits d, std::string_view format, const NumberFormatInfo& info) {
  Result<CustomFormat> parsed = ParseCustom(format);
  if (!parsed) return Error{parsed.ErrorMessage()};
  const CustomFormat& f = *parsed;
  // Moving the point scales without changing a digit. It must precede rounding, because the
  // placeholders count places of the scaled number: 0.1256 under "0.0%" becomes 12.56 and then
  // 12.6.
  if (!d.IsZero()) d.point += 2 * f.percents - 3 * f.thousandsScaling;
  d.RoundToDecimals(f.fractionPlaceholders, TieRule::kAwayFromZero);

  // From the first '0' on, even a '#' is mandatory: "#0##" needs three digits, so 5 prints as
  // "005".
  const int minInteger = f.firstIntegerZero < 0 ? 0 : f.integerPlaceholders - f.firstIntegerZero;
  const std::string integer = IntegerDigits(d, minInteger);
  std::string fraction;
  // Stops where the stored digits end, which leaves trailing '#' places empty; the resize below
  // pads up to the last '0'. Under "0.0##", 1.25 gives "25" and 2 gives "0".
  for (int i = 0; i < f.fractionPlaceholders && d.point + i < static_cast<int>(d.digits.size()); ++i) {
    fraction += FractionDigit(d, i);
  }
  if (static_cast<int>(fraction.size()) < f.lastFractionZero + 1)
    fraction.resize(f.lastFractionZero + 1, '0');

  std::string out;
  if (d.negative && !d.IsZero()) out += info.negativeSign;
  const int total = static_cast<int>(integer.size());
  // Digit j counts from the right of the integer part; groups follow every third.
  const auto emitDigit = [&](int j) {
    out += integer[total - 1 - j];
    if (f.grouping && j > 0 && j % 3 == 0) out += info.groupSeparator;
  };
  const auto emitFrom = [&](int lowest) {
    for (int j = total - 1; j >= lowest; --j) emitDigit(j);
  };
  int integerIndex = 0;
  int fractionIndex = 0;
  bool inFraction = false;
  for (const CustomItem& item : f.items) {
    switch (item.kind) {
      case CustomItem::kZero:
      case CustomItem::kHash:
        if (inFraction) {
          if (fractionIndex < static_cast<int>(fraction.size())) out += fraction[fractionIndex];
          ++fractionIndex;
        } else {
          // j is the digit position, from the right, that this placeholder stands for. Under
          // "000-000", 1234567 writes positions 6 and 5 at the first placeholder and one digit at
          // each later one, giving "1234-567". Positions beyond the number's length print nothing.
          const int j = f.integerPlaceholders - 1 - integerIndex;
          if (integerIndex == 0) {
            emitFrom(j);  // the first placeholder takes every digit that has no placeholder of its own
          } else if (j < total) {
            emitDigit(j);
          }
          ++integerIndex;
        }
        break;
      case CustomItem::kPoint:
        inFraction = true;
        // With no integer placeholder, the integer digits go in front of the point: ".0" prints
        // 12.5 whole and 0.5 as ".5".
        if (f.integerPlaceholders == 0) emitFrom(0);
        if (!fraction.empty()) out += info.decimalSeparator;
        break;
      case CustomItem::kPercent:
        out += '%';
        break;
      case CustomItem::kLiteral:
        out += item.literal;
        break;
    }
  }
  return out;
}

// The order of checks matters. An unsupported letter, or 'D' on a non-integer, is an error even
// for NaN; non-finite values then return before digits are extracted or a custom format is parsed.
Result<std::string> FormatNumber(const Number& number, std::string_view format,
                                 const NumberFormatInfo& info) {
  const std::optional<StandardSpec> spec = ParseStandard(format);
  const char letter = spec ? static_cast<char>(spec->letter & ~0x20) : 0;  // upper case
  if (spec && std::string_view("GRFNED").find(letter) == std::string_view::npos) {
    return FormatError(format, "is not a supported standard format");
  }
  if (letter == 'D' && number.source != Source::kInteger)
    return FormatError(format, "applies to integers only");
  if (IsFloating(number) && !std::isfinite(number.floating)) {
    if (std::isnan(number.floating)) return info.nanSymbol;
    return number.floating > 0 ? info.positiveInfinitySymbol : info.negativeInfinitySymbol;
  }
  if (!spec) return FormatCustom(ValueDigits(number), format, info);

  const char expChar = spec->letter >= 'a' ? 'e' : 'E';
  const int precision = spec->precision;
  switch (letter) {
    case 'R':
      if (IsFloating(number)) {
        // Without the cast back to float, 0.1f would need the digits of its widened double,
        // 0.10000000149011612, instead of 0.1.
        const DecimalDigits d = number.source == Source::kFloat
                                    ? DecimalDigits::Shortest(static_cast<float>(number.floating))
                                    : DecimalDigits::Shortest(number.floating);
        return General(d, std::max(static_cast<int>(d.digits.size()), DefaultPrecision(number)), true,
                       expChar, info);
      }
      [[fallthrough]];
    case 'G': {
      const int digits = precision > 0 ? precision : DefaultPrecision(number);
      // A Decimal keeps the zeros of its scale: 1.50 stays "1.50".
      if (number.source == Source::kDecimal && digits == 0)
        return Fixed(number.exact, number.decimalScale, false, info);
      DecimalDigits d = IsFloating(number) ? DecimalDigits::FromDouble(
                                                 number.floating, std::max(digits, DefaultPrecision(number)),
                                                 TieRule::kAwayFromZero)
                                           : number.exact;
      if (digits > 0) d.RoundTo(digits, TieRule::kAwayFromZero);
      // INT_MAX keeps integers out of scientific notation however long they are.
      return General(d, digits > 0 ? digits : INT_MAX, IsFloating(number), expChar, info);
    }
    case 'F':
    case 'N': {
      // Unlike in 'G', 0 is a real precision here: "F0" prints no decimals, and only a missing one
      // takes the culture's count.
      const int decimals = precision >= 0 ? precision : info.numberDecimalDigits;
      DecimalDigits d = ValueDigits(number);
      d.RoundToDecimals(decimals, TieRule::kAwayFromZero);
      return Fixed(d, decimals, letter == 'N', info);
    }
    case 'E': {
      const int decimals = precision >= 0 ? precision : 6;
      DecimalDigits d = ValueDigits(number);
      d.RoundTo(decimals + 1, TieRule::kAwayFromZero);
      return Scientific(d, decimals, expChar, info);
    }
    default: {  // 'D'
      std::string out;
      if (number.exact.negative && !number.exact.IsZero()) out += info.negativeSign;
      // The minimum counts digits, not the sign: -5 under "D3" is "-005". A missing precision
      // becomes 1, so zero prints "0".
      return out + IntegerDigits(number.exact, std::max(precision, 1));
    }
  }
}

Number FloatingNumber(Source source, double value) {
  Number n;
  n.source = source;
  n.floating = value;
  return n;
}

}  // namespace

std::string NumberFormat::ToString(float value, const CultureInfo& culture) {
  // The empty format means "G", which has no failing path for a floating value, so the result
  // holds text.
  return Format(value, "", culture).Value();
}

std::string NumberFormat::ToString(double value, const CultureInfo& culture) {
  return Format(value, "", culture).Value();
}

Result<std::string> NumberFormat::Format(float value, std::string_view format, const CultureInfo& culture) {
  return FormatNumber(FloatingNumber(Source::kFloat, value), format, culture.Number());
}

Result<std::string> NumberFormat::Format(double value, std::string_view format, const CultureInfo& culture) {
  return FormatNumber(FloatingNumber(Source::kDouble, value), format, culture.Number());
}

Result<std::string> NumberFormat::Format(const Decimal& value, std::string_view format,
                                         const CultureInfo& culture) {
  Number n;
  n.source = Source::kDecimal;
  n.exact = value.ToDigits();
  n.decimalScale = value.Scale();
  return FormatNumber(n, format, culture.Number());
}

// A separate sign and magnitude let one path serve signed and unsigned types: INT64_MIN arrives as
// true and 9223372036854775808. `source` keeps its default, kInteger.
Result<std::string> NumberFormat::FormatInteger(bool negative, uint64_t magnitude, std::string_view format,
                                                const CultureInfo& culture) {
  Number n;
  n.exact = DecimalDigits::FromInteger(negative, magnitude);
  return FormatNumber(n, format, culture.Number());
}

}  // namespace engine
