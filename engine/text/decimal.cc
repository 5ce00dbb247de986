/*
 * Does exact base-10 arithmetic on a mantissa, a scale and a sign, so 0.1 + 0.2 gives 0.3 with no
 * binary error. Sums and products are computed in full in a 256-bit integer, then brought back to
 * 96 bits and 28 decimals with a single rounding. Division produces its digits directly and does
 * its own rounding. Text, floats and doubles come in as a digit string plus a scale and share one
 * conversion. Computed results pass through a factory that keeps zero unsigned, and operands are
 * left unchanged.
 */
#include "engine/text/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/text/ascii.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

using U128 = unsigned __int128;
constexpr U128 kMantissaLimit = U128{1} << 96;  // first value that no longer fits

// Fits in U128 up to n = 38; callers pass at most 28, since no scale goes past kMaxScale.
U128 Pow10(int n) {
  U128 value = 1;
  for (int i = 0; i < n; ++i) value *= 10;
  return value;
}

// Just enough unsigned 256-bit arithmetic for aligned sums and full products of 96-bit mantissas.
struct Wide {
  std::array<uint64_t, 4> limb{};  // little-endian

  static Wide From(U128 value) {
    Wide w;
    w.limb[0] = static_cast<uint64_t>(value);
    w.limb[1] = static_cast<uint64_t>(value >> 64);
    return w;
  }
  bool IsZero() const { return (limb[0] | limb[1] | limb[2] | limb[3]) == 0; }
  // 96 bits are limb 0, limb 1 and nothing else but the low half of limb 1, hence the shift by 32.
  bool FitsMantissa() const { return limb[3] == 0 && limb[2] == 0 && (limb[1] >> 32) == 0; }
  U128 Low() const { return (static_cast<U128>(limb[1]) << 64) | limb[0]; }

  // A carry out of the top limb is dropped. Aligning needs at most a 96-bit mantissa times 10^28,
  // which is under 2^190, so nothing is lost there.
  void MultiplySmall(uint64_t factor) {
    U128 carry = 0;
    for (uint64_t& word : limb) {
      const U128 product = static_cast<U128>(word) * factor + carry;
      word = static_cast<uint64_t>(product);
      carry = product >> 64;
    }
  }
  // Divides in place from the top limb down and returns the remainder. The running remainder stays
  // below the divisor, so each partial quotient fits in 64 bits.
  uint64_t DivideSmall(uint64_t divisor) {
    U128 remainder = 0;
    for (int i = 3; i >= 0; --i) {
      const U128 current = (remainder << 64) | limb[i];
      limb[i] = static_cast<uint64_t>(current / divisor);
      remainder = current % divisor;
    }
    return static_cast<uint64_t>(remainder);
  }
  void Add(const Wide& other) {
    U128 carry = 0;
    for (size_t i = 0; i < 4; ++i) {
      const U128 sum = static_cast<U128>(limb[i]) + other.limb[i] + carry;
      limb[i] = static_cast<uint64_t>(sum);
      carry = sum >> 64;
    }
  }
  void Subtract(const Wide& other) {  // requires *this >= other
    uint64_t borrow = 0;
    for (size_t i = 0; i < 4; ++i) {
      // Held in 128 bits because a limb of all ones plus the borrow is 2^64, which would wrap to 0
      // in 64 bits.
      const U128 subtrahend = static_cast<U128>(other.limb[i]) + borrow;
      borrow = static_cast<U128>(limb[i]) < subtrahend ? 1 : 0;
      limb[i] = static_cast<uint64_t>(static_cast<U128>(limb[i]) - subtrahend);
    }
  }
  static int Compare(const Wide& a, const Wide& b) {
    for (int i = 3; i >= 0; --i) {
      if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
    }
    return 0;
  }
  // Schoolbook multiplication on 64-bit halves: the two cross products are shifted up one limb and
  // the high product two. Two 96-bit mantissas give at most 192 bits.
  static Wide Product(U128 a, U128 b) {
    const uint64_t a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
    const uint64_t b0 = static_cast<uint64_t>(b), b1 = static_cast<uint64_t>(b >> 64);
    Wide result = From(static_cast<U128>(a0) * b0);
    Wide cross = From(static_cast<U128>(a0) * b1);
    cross.limb = {0, cross.limb[0], cross.limb[1], 0};
    result.Add(cross);
    cross = From(static_cast<U128>(a1) * b0);
    cross.limb = {0, cross.limb[0], cross.limb[1], 0};
    result.Add(cross);
    cross = From(static_cast<U128>(a1) * b1);
    cross.limb = {0, 0, cross.limb[0], cross.limb[1]};
    result.Add(cross);
    return result;
  }
};

// Multiplies by 10^digits, which brings two mantissas to a common scale: 1.5 aligned to scale 2
// goes from 15 to 150.
Wide Scaled(U128 mantissa, int digits) {
  Wide w = Wide::From(mantissa);
  for (; digits > 0; --digits) w.MultiplySmall(10);
  return w;
}

struct Parts {
  U128 mantissa;
  int scale;
  bool negative;
};

Error Overflow() {
  return Error{"Decimal overflow: the value is outside the Decimal range"};
}

// Drops digits until the scale is at most 28 and the mantissa fits, rounding half to even once over
// everything dropped.
Result<Parts> Fit(Wide value, int scale, bool negative) {
  uint64_t roundDigit = 0;
  bool sticky = false;
  bool dropped = false;
  // Each pass moves the previous round digit into sticky, so the decision sees all that was
  // dropped. Rounding digit by digit would go wrong: dropping 49 from 349 must give 3, not 35 and
  // then 4.
  while (scale > Decimal::kMaxScale || !value.FitsMantissa()) {
    // With no decimals left, the digits still in the way belong to the whole part, so dropping one
    // would change the magnitude.
    if (scale == 0) return Overflow();
    sticky = sticky || roundDigit != 0;
    roundDigit = value.DivideSmall(10);
    dropped = true;
    --scale;
  }
  U128 mantissa = value.Low();
  if (dropped && (roundDigit > 5 || (roundDigit == 5 && (sticky || (mantissa & 1) != 0)))) {
    ++mantissa;
    if (mantissa == kMantissaLimit) {
      if (scale == 0) return Overflow();
      // 2^96 = 79228162514264337593543950336: one digit less, rounded, fits.
      mantissa = mantissa / 10 + 1;
      --scale;
    }
  }
  return Parts{mantissa, scale, negative && mantissa != 0};
}

// The do-while makes zero come out as "0" rather than as an empty string.
std::string MantissaText(U128 value) {
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value != 0);
  return text;
}

}  // namespace

// Clears the sign of a zero mantissa, so callers can pass the sign of their operands without
// checking the result. The mantissa must be below 2^96 and the scale within 0..28; neither is
// checked here.
Decimal Decimal::Make(U128 mantissa, int scale, bool negative) {
  Decimal d;
  d.mantissa_ = mantissa;
  d.scale_ = scale;
  d.negative_ = negative && mantissa != 0;
  return d;
}

// The magnitude is taken in unsigned arithmetic because negating INT64_MIN as int64_t would
// overflow; here it becomes 2^63.
Decimal::Decimal(int64_t value)
    : mantissa_(value < 0 ? U128{uint64_t{0} - static_cast<uint64_t>(value)} : static_cast<U128>(value)),
      negative_(value < 0) {}

// Value is digits / 10^scale. Leading zeros go first so that only significant digits count towards
// the limit: "005" with scale 2 becomes "5", still 0.05. A negative scale stands for zeros to
// append, so "1" with scale -20 is 10^20.
Result<Decimal> Decimal::FromMantissaText(bool negative, std::string_view digits, int scale) {
  const size_t first = digits.find_first_not_of('0');
  std::string kept(first == std::string_view::npos ? std::string_view() : digits.substr(first));
  if (scale < 0) {
    kept.append(-scale, '0');
    scale = 0;
  }
  // Digits past scale 28 or past 29 significant digits cannot stay; the rest rounds once, to even.
  int drop = std::max(0, scale - kMaxScale);
  drop = std::max(drop, static_cast<int>(kept.size()) - 29);
  // A 29-digit number can still reach 2^96, in which case one more digit is dropped. Each try
  // starts again from the original digits, so no rounding builds on an earlier one. Having to drop
  // more digits than there are decimals means overflow.
  for (;; ++drop) {
    if (drop > scale) return Overflow();
    const size_t keepCount = kept.size() > static_cast<size_t>(drop) ? kept.size() - drop : 0;
    U128 mantissa = 0;
    for (size_t i = 0; i < keepCount; ++i) mantissa = mantissa * 10 + (kept[i] - '0');
    if (keepCount < kept.size()) {
      const char next = kept[keepCount];
      const bool rest = kept.find_first_not_of('0', keepCount + 1) != std::string::npos;
      if (next > '5' || (next == '5' && (rest || (mantissa & 1) != 0))) ++mantissa;
    }
    if (mantissa < kMantissaLimit) return Make(mantissa, scale - drop, negative);
  }
}

// "1,234.50" becomes digits "123450" with scale 2. Commas are skipped wherever they stand between
// the first digit and the point, without checking groups of three. ".5" and "5." are accepted,
// while a sign or point with no digits is an error.
Result<Decimal> Decimal::Parse(std::string_view text) {
  const std::string_view body = TrimAsciiBlanks(text);
  size_t pos = 0;
  bool negative = false;
  if (pos < body.size() && (body[pos] == '-' || body[pos] == '+')) negative = body[pos++] == '-';
  std::string digits;
  int scale = 0;
  bool point = false;
  for (; pos < body.size(); ++pos) {
    const char c = body[pos];
    if (c >= '0' && c <= '9') {
      digits += c;
      if (point) ++scale;
    } else if (c == ',' && !point && !digits.empty()) {
      continue;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits.empty() || pos != body.size())
    return Error{Strings::QuoteForMessage(text) + " is not a decimal number"};
  return FromMantissaText(negative, digits, scale);
}

Result<Decimal> Decimal::FromFloat(float value) {
  if (!std::isfinite(value)) return Error{"Decimal cannot hold NaN or infinity"};
  const DecimalDigits d = DecimalDigits::FromDouble(value, 7, TieRule::kToEven);
  // The point counts digits before the decimal point, so the rest are decimals: "12345" with point
  // 3 gives scale 2. The result is negative for large values such as 1e20.
  return FromMantissaText(d.negative, d.digits, static_cast<int>(d.digits.size()) - d.point);
}

Result<Decimal> Decimal::FromDouble(double value) {
  if (!std::isfinite(value)) return Error{"Decimal cannot hold NaN or infinity"};
  const DecimalDigits d = DecimalDigits::FromDouble(value, 15, TieRule::kToEven);
  return FromMantissaText(d.negative, d.digits, static_cast<int>(d.digits.size()) - d.point);
}

// Aligns both operands to the larger scale, so 1.50 + 1.50 gives 3.00. With opposite signs the
// smaller magnitude is taken from the larger, whose sign wins: 1.5 + -2.25 becomes 150 against
// 225, giving -0.75.
Result<Decimal> Decimal::Add(const Decimal& a, const Decimal& b) {
  const int scale = std::max(a.scale_, b.scale_);
  Wide x = Scaled(a.mantissa_, scale - a.scale_);
  const Wide y = Scaled(b.mantissa_, scale - b.scale_);
  bool negative = a.negative_;
  if (a.negative_ == b.negative_) {
    x.Add(y);
  } else if (Wide::Compare(x, y) >= 0) {
    x.Subtract(y);
  } else {
    Wide difference = y;
    difference.Subtract(x);
    x = difference;
    negative = b.negative_;
  }
  const Result<Parts> parts = Fit(x, scale, negative);
  if (!parts) return Error{parts.ErrorMessage()};
  return Make(parts->mantissa, parts->scale, parts->negative);
}

Result<Decimal> Decimal::Subtract(const Decimal& a, const Decimal& b) {
  return Add(a, b.Negate());
}

// Scales add up, possibly to 56, so Fit may have to drop decimals even when the mantissa is small.
Result<Decimal> Decimal::Multiply(const Decimal& a, const Decimal& b) {
  const Result<Parts> parts =
      Fit(Wide::Product(a.mantissa_, b.mantissa_), a.scale_ + b.scale_, a.negative_ != b.negative_);
  if (!parts) return Error{parts.ErrorMessage()};
  return Make(parts->mantissa, parts->scale, parts->negative);
}

Result<Decimal> Decimal::Divide(const Decimal& a, const Decimal& b) {
  if (b.mantissa_ == 0) return Error{"Decimal division by zero"};
  const bool negative = a.negative_ != b.negative_;
  int scale = a.scale_ - b.scale_;
  U128 quotient = a.mantissa_ / b.mantissa_;
  U128 remainder = a.mantissa_ % b.mantissa_;
  // Long division, one digit at a time, while digits remain and both the scale and the mantissa have room.
  while ((remainder != 0 && scale < kMaxScale) || scale < 0) {
    const U128 next = quotient * 10 + remainder * 10 / b.mantissa_;
    if (next >= kMantissaLimit) break;
    quotient = next;
    remainder = remainder * 10 % b.mantissa_;
    ++scale;
  }
  if (scale < 0) return Overflow();
  if (remainder != 0) {
    // Comparing twice the remainder with the divisor tells below, at or above half without a
    // further digit.
    const U128 twice = remainder * 2;
    if (twice > b.mantissa_ || (twice == b.mantissa_ && (quotient & 1) != 0)) ++quotient;
    if (quotient == kMantissaLimit) {
      if (scale == 0) return Overflow();
      quotient = quotient / 10 + 1;
      --scale;
    }
  }
  return Make(quotient, scale, negative);
}

Decimal Decimal::Negate() const {
  return Make(mantissa_, scale_, !negative_);
}
Decimal Decimal::Abs() const {
  return Make(mantissa_, scale_, false);
}

Decimal Decimal::Truncate() const {
  return Make(mantissa_ / Pow10(scale_), 0, negative_);
}

// Dropping the fraction moves towards zero, so a negative value with a fraction needs one more:
// -1.5 gives 1 + 1, hence -2.
Decimal Decimal::Floor() const {
  const bool fraction = mantissa_ % Pow10(scale_) != 0;
  return Make(mantissa_ / Pow10(scale_) + (fraction && negative_ ? 1 : 0), 0, negative_);
}

Decimal Decimal::Ceiling() const {
  const bool fraction = mantissa_ % Pow10(scale_) != 0;
  return Make(mantissa_ / Pow10(scale_) + (fraction && !negative_ ? 1 : 0), 0, negative_);
}

Decimal Decimal::Round(int decimals) const {
  decimals = std::clamp(decimals, 0, kMaxScale);
  if (decimals >= scale_) return *this;
  const U128 divisor = Pow10(scale_ - decimals);
  U128 quotient = mantissa_ / divisor;
  const U128 remainder = mantissa_ % divisor;
  // Exact, because the divisor is a power of ten of at least 10. Thus 2.5 rounds to 2 and 3.5 to
  // 4.
  const U128 half = divisor / 2;
  if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
  return Make(quotient, decimals, negative_);
}

Result<int64_t> Decimal::ToInt64() const {
  const U128 whole = mantissa_ / Pow10(scale_);
  // The negative side reaches one further, so -2^63 converts while +2^63 is an error.
  const U128 limit = negative_ ? (U128{1} << 63) : (U128{1} << 63) - 1;
  if (whole > limit) return Error{"Decimal " + ToString() + " is outside the Int64 range"};
  return negative_ ? static_cast<int64_t>(U128{0} - whole) : static_cast<int64_t>(whole);
}

Result<int32_t> Decimal::ToInt32() const {
  const Result<int64_t> wide = ToInt64();
  if (!wide || *wide < INT32_MIN || *wide > INT32_MAX)
    return Error{"Decimal " + ToString() + " is outside the Int32 range"};
  return static_cast<int32_t>(*wide);
}

double Decimal::ToDouble() const {
  const std::string text = ToString();
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

float Decimal::ToFloat() const {
  const std::string text = ToString();
  float value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string Decimal::ToString() const {
  std::string digits = MantissaText(mantissa_);
  // Pads so that a digit stands before the point: mantissa 5 with scale 3 becomes "0005", then
  // "0.005".
  if (static_cast<int>(digits.size()) <= scale_) digits.insert(0, scale_ + 1 - digits.size(), '0');
  if (scale_ > 0) digits.insert(digits.size() - scale_, 1, '.');
  return IsNegative() ? "-" + digits : digits;
}

DecimalDigits Decimal::ToDigits() const {
  DecimalDigits d;
  d.negative = IsNegative();
  if (mantissa_ == 0) return d;
  d.digits = MantissaText(mantissa_);
  // Must be taken before the trailing zeros go, as it depends on the full digit count: 1500 with
  // scale 2 gives point 2 and digits "15".
  d.point = static_cast<int>(d.digits.size()) - scale_;
  d.digits.resize(d.digits.find_last_not_of('0') + 1);
  return d;
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
  const bool aNegative = a.IsNegative();
  const bool bNegative = b.IsNegative();
  if (a.mantissa_ == 0 && b.mantissa_ == 0) return 0;
  if (aNegative != bNegative) return aNegative ? -1 : 1;
  const int scale = std::max(a.scale_, b.scale_);
  // Scales are aligned first, so 1.5 and 1.50 compare equal. For two negatives the larger
  // magnitude is the smaller value, hence the flip below.
  const int magnitude =
      Wide::Compare(Scaled(a.mantissa_, scale - a.scale_), Scaled(b.mantissa_, scale - b.scale_));
  return aNegative ? -magnitude : magnitude;
}

}  // namespace engine
