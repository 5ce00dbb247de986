/*
 * Checks how text becomes floats, doubles and integers. The float readers accept a loose style
 * with currency signs, parentheses and group separators, while the integer readers take little
 * more than a sign, digits and outer spaces. Parse forms return a Result whose message tells
 * malformed text from a value out of range; the Try and Or forms reduce both failures to nullopt
 * or a fallback. One test feeds NumberFormat output back in, so the R format and the float parser
 * have to agree.
 */
#include "engine/text/number_parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/random.h"
#include "engine/text/number_format.h"

namespace engine {
namespace {

// One double serves as the expected value and is cast to float when compared.
struct FloatCase {
  const char* text;
  double expected;
};

TEST(NumberParseFloatTest, ReadsTheAnyStyle) {
  // A minus may lead, trail, or be written as parentheses, and it may even follow an exponent, as
  // in 2.5e-3-. Group separators are skipped without checking their spacing, so 0,5 reads as 5 and
  // not as a half. A value too small for a float becomes zero instead of failing.
  const FloatCase cases[] = {
      {"1.5", 1.5},
      {"  -2.25  ", -2.25},
      {"+3", 3},
      {"5-", -5},
      {"(5)", -5},
      {"$5", 5},
      {"\u00A45", 5},
      {"5$", 5},
      {"-$5", -5},
      {"$ 5", 5},
      {"0,5", 5},
      {"1,234.5", 1234.5},
      {"1,,2", 12},
      {"5,", 5},
      {".5", 0.5},
      {"5.", 5},
      {"1e3", 1000},
      {"1.5E-2", 0.015},
      {"-1e+2", -100},
      {"\t7\n", 7},
      {"0012", 12},
      {"1e-50", 0},
      {"2.5e-3-", -0.0025},
  };
  for (const FloatCase& c : cases) {
    const Result<float> value = NumberParse::ParseFloat(c.text);
    ASSERT_TRUE(value.Ok()) << c.text << ": " << value.ErrorMessage();
    EXPECT_EQ(*value, static_cast<float>(c.expected)) << c.text;
  }
}

TEST(NumberParseFloatTest, RejectsMalformedText) {
  // These mark the limits of the loose style: one sign at most, with parentheses counting as one,
  // no space between sign and digits, a digit before the first group separator, and at least one
  // digit in both mantissa and exponent.
  const char* texts[] = {"",     " ",  "abc", "1.2.3", ",5",  "(5",   "5)",   "--5",  "-(5)",
                         "(-5)", "1e", "1e+", "e5",    "$$5", "1 2",  "5 -+", "0x10", "1_000",
                         "- 5",  ".",  "+",   "1e5e5", "5..", "NaNa", "Inf",  "( 5 )"};
  for (const char* text : texts) {
    const Result<float> value = NumberParse::ParseFloat(text);
    EXPECT_FALSE(value.Ok()) << "'" << text << "' read as " << (value.Ok() ? *value : 0.0f);
    if (!value.Ok()) {
      EXPECT_NE(value.ErrorMessage().find("is not a number"), std::string::npos);
    }
  }
}

TEST(NumberParseFloatTest, RangeAndSpecialValues) {
  EXPECT_EQ(*NumberParse::ParseFloat("3.4028235e38"), std::numeric_limits<float>::max());
  // Finite text past the largest float is an error and does not turn into infinity. Infinity has
  // to be spelled out, in any letter case.
  const Result<float> tooLarge = NumberParse::ParseFloat("3.5e38");
  ASSERT_FALSE(tooLarge.Ok());
  EXPECT_NE(tooLarge.ErrorMessage().find("outside the float range"), std::string::npos);
  EXPECT_FALSE(NumberParse::ParseFloat("-1e39").Ok());
  EXPECT_FALSE(NumberParse::ParseFloat("123456789012345678901234567890123456789012").Ok());
  EXPECT_FALSE(NumberParse::ParseDouble("1e309").Ok());
  // The exponent itself is larger than a 32-bit integer, so it must not wrap around while being
  // read.
  EXPECT_FALSE(NumberParse::ParseDouble("1e999999999999").Ok());
  EXPECT_EQ(*NumberParse::ParseDouble("1e308"), 1e308);
  // The text is closer to the smallest subnormal float than to zero, so it must not be flushed to
  // zero.
  EXPECT_EQ(*NumberParse::ParseFloat("0.000000000000000000000000000000000000000000001"), 1.4e-45f);

  const float underflow = *NumberParse::ParseFloat("-1e-60");
  EXPECT_EQ(underflow, 0.0f);
  // -0 compares equal to 0, so the sign kept through underflow needs its own check.
  EXPECT_TRUE(std::signbit(underflow));
  // With a zero mantissa the size of the exponent does not matter, so this is not a range error.
  EXPECT_EQ(*NumberParse::ParseFloat("0e999999"), 0.0f);

  EXPECT_TRUE(std::isnan(*NumberParse::ParseFloat(" nan ")));
  EXPECT_EQ(*NumberParse::ParseFloat("Infinity"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(*NumberParse::ParseDouble("-INFINITY"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(*NumberParse::ParseDouble("+Infinity"), std::numeric_limits<double>::infinity());
}

TEST(NumberParseFloatTest, ReadsTheNearestValue) {
  EXPECT_EQ(*NumberParse::ParseFloat("0.1"), 0.1f);
  EXPECT_EQ(*NumberParse::ParseDouble("0.1"), 0.1);
  EXPECT_EQ(*NumberParse::ParseDouble("0.30000000000000004"), 0.1 + 0.2);
  // Rounding straight from the text, not through double: this lies just above a float midpoint.
  EXPECT_EQ(*NumberParse::ParseFloat("1.00000005960464477539062500001"), 1.00000012f);
}

TEST(NumberParseFloatTest, RoundTripFormReadsBackBitForBit) {
  RandomSource random(7);
  for (int i = 0; i < 20000; ++i) {
    // Drawing raw bits instead of numbers spreads the samples over all exponents, both signs and
    // the subnormals.
    const uint32_t bits = random.NextUInt32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // About one pattern in 256 is a NaN or an infinity and is left out.
    if (!std::isfinite(value)) continue;
    const std::string text = *NumberFormat::Format(value, "R");
    const Result<float> back = NumberParse::ParseFloat(text);
    ASSERT_TRUE(back.Ok()) << text;
    // Comparing bytes catches a lost minus on zero, which == would miss. ASSERT ends the loop at
    // the first mismatch.
    ASSERT_EQ(std::memcmp(&*back, &value, sizeof value), 0) << text;
  }
}

TEST(NumberParseIntegerTest, ReadsIntegerStyleOnly) {
  EXPECT_EQ(*NumberParse::ParseInt32("42"), 42);
  EXPECT_EQ(*NumberParse::ParseInt32(" -17 "), -17);
  EXPECT_EQ(*NumberParse::ParseInt32("+8"), 8);
  EXPECT_EQ(*NumberParse::ParseInt32("-0"), 0);
  EXPECT_EQ(*NumberParse::ParseInt32("2147483647"), 2147483647);
  EXPECT_EQ(*NumberParse::ParseInt32("-2147483648"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(*NumberParse::ParseInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(*NumberParse::ParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());

  // Forms the float readers accept, such as 5-, (5), $5 and 1,000, are malformed here, and so is a
  // decimal point.
  const char* formatErrors[] = {"",    " ",     "1.5", "abc", "12a", "- 5", "5-",
                                "(5)", "1,000", "$5",  "+",   "--1", "0x1F"};
  for (const char* text : formatErrors) {
    const Result<int32_t> value = NumberParse::ParseInt32(text);
    ASSERT_FALSE(value.Ok()) << text;
    EXPECT_NE(value.ErrorMessage().find("is not an integer"), std::string::npos) << value.ErrorMessage();
  }
  // Well-formed digits give a range error however many there are, even when they would not fit in
  // 64 bits.
  const char* overflows[] = {"2147483648", "-2147483649", "99999999999999999999999"};
  for (const char* text : overflows) {
    const Result<int32_t> value = NumberParse::ParseInt32(text);
    ASSERT_FALSE(value.Ok()) << text;
    EXPECT_NE(value.ErrorMessage().find("outside the Int32 range"), std::string::npos)
        << value.ErrorMessage();
  }
  EXPECT_FALSE(NumberParse::ParseInt64("9223372036854775808").Ok());
  // This is 2^64, which would wrap to 0 in an unsigned 64-bit accumulator, so overflow must be
  // caught while the digits are read.
  EXPECT_FALSE(NumberParse::ParseInt64("18446744073709551616").Ok());
}

TEST(NumberParseTest, OptionalAndFallbackForms) {
  EXPECT_EQ(NumberParse::TryParseFloat("2.5"), 2.5f);
  EXPECT_EQ(NumberParse::TryParseFloat("x"), std::nullopt);
  EXPECT_EQ(NumberParse::TryParseDouble("1e400"), std::nullopt);
  EXPECT_EQ(NumberParse::TryParseInt32("7"), 7);
  EXPECT_EQ(NumberParse::TryParseInt64("7.0"), std::nullopt);
  EXPECT_EQ(NumberParse::FloatOr("bad", 1.25f), 1.25f);
  EXPECT_EQ(NumberParse::FloatOr("3", 1.25f), 3.0f);
  EXPECT_EQ(NumberParse::DoubleOr("", -1.0), -1.0);
  // Out of range gives the fallback, not the nearest limit.
  EXPECT_EQ(NumberParse::Int32Or("99999999999", -1), -1);
  EXPECT_EQ(NumberParse::Int64Or("12", -1), 12);
}

TEST(NumberParseTest, FollowsTheCultureSymbols) {
  NumberFormatInfo info;
  info.decimalSeparator = ",";
  info.groupSeparator = ".";
  const CultureInfo culture("comma", info);
  EXPECT_EQ(*NumberParse::ParseDouble("1.234,5", culture), 1234.5);
  // The same characters with their roles swapped, read without a named culture.
  EXPECT_EQ(*NumberParse::ParseDouble("1,234.5"), 1234.5);
}

}  // namespace
}  // namespace engine
