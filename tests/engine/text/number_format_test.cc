/*
 * Checks how floats, doubles, integers and Decimals turn into text through default, standard and
 * custom formats. ToString gives a string directly, while Format gives a Result because the format
 * text itself can be bad. Binary values are first cut to a fixed number of significant digits, and
 * many expected strings depend on that step; integers and Decimals keep their exact digits.
 * Symbols come from a culture passed in or from the shared current one, which the last test
 * changes and must put back.
 */
#include "engine/text/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/text/decimal.h"

namespace engine {
namespace {

struct FloatCase {
  float value;
  const char* expected;
};

TEST(NumberFormatFloatTest, DefaultIsGeneralSevenDigits) {
  // Plain notation covers decimal exponents from -5 + 1 up to 6, so 0.0001 and 1234567 stay plain
  // while 1e-5 and 12345678 take an exponent. Rounding comes before that choice: 99999996 becomes
  // 1.000000 times 10^8 at seven digits and prints 1E+08. Negative zero keeps its sign here,
  // unlike in the fixed formats.
  const FloatCase cases[] = {
      {0.1f, "0.1"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
      {1e-5f, "1E-05"},
      {0.0001f, "0.0001"},
      {100.0f, "100"},
      {-0.0f, "-0"},
      {0.0f, "0"},
      {-1.5f, "-1.5"},
      {3.14159265f, "3.141593"},
      {0.3f, "0.3"},
      {1e38f, "1E+38"},
      {std::numeric_limits<float>::max(), "3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
      // Exact ties at the seventh digit round away from zero.
      {1234567.5f, "1234568"},
      {1234568.5f, "1234569"},
      {-1234568.5f, "-1234569"},
      // Rounding can carry into a new exponent.
      {9999999.0f, "9999999"},
      {99999996.0f, "1E+08"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const FloatCase& c : cases) {
    EXPECT_EQ(NumberFormat::ToString(c.value), c.expected) << "value " << c.value;
  }
}

// The value is a double, so whole numbers in the tables also go through the double overload and
// not the integer ones.
struct FormatCase {
  double value;
  const char* format;
  const char* expected;
};

TEST(NumberFormatDoubleTest, StandardFormats) {
  // 1.005 is stored slightly below 1.005, yet F2 gives 1.01: fifteen digits restore 1.005, and the
  // tie then goes away from zero. R prints 1E+15 for a value that needs one digit, but keeps
  // 1234567890123456 plain because all sixteen digits are needed. F and N default to two decimals,
  // E to six, and E writes at least three exponent digits where G writes two. A minus is dropped
  // when the rounded result is zero.
  const FormatCase cases[] = {
      {0.1, "", "0.1"},
      {1.0 / 3.0, "", "0.333333333333333"},
      {1e15, "", "1E+15"},
      {123456789012345.0, "", "123456789012345"},
      {1e-5, "G", "1E-05"},
      {1234.5, "G3", "1.23E+03"},
      {0.1 + 0.2, "G17", "0.30000000000000004"},
      {0.1 + 0.2, "R", "0.30000000000000004"},
      {1e15, "R", "1E+15"},
      {1234567890123456.0, "R", "1234567890123456"},
      {1e-7, "g", "1e-07"},
      {1.005, "F2", "1.01"},
      {2.5, "F0", "3"},
      {-2.5, "F0", "-3"},
      {-0.001, "F2", "0.00"},
      {1234.5, "F", "1234.50"},
      {1234.5, "N0", "1,235"},
      {1234567.891, "N2", "1,234,567.89"},
      {-1234567.891, "N", "-1,234,567.89"},
      {0.5, "N0", "1"},
      {12345.678, "E", "1.234568E+004"},
      {0.000123, "e2", "1.23e-004"},
      {0.0, "E1", "0.0E+000"},
      {std::nan(""), "F2", "NaN"},
  };
  for (const FormatCase& c : cases) {
    const Result<std::string> text = NumberFormat::Format(c.value, c.format);
    // Stops at the first error, since reading the text of a failed Result is not valid.
    ASSERT_TRUE(text.Ok()) << c.format << ": " << text.ErrorMessage();
    EXPECT_EQ(*text, c.expected) << c.value << " with '" << c.format << "'";
  }
}

TEST(NumberFormatFloatTest, RoundTripFormIsShortest) {
  EXPECT_EQ(*NumberFormat::Format(0.1f, "R"), "0.1");
  EXPECT_EQ(*NumberFormat::Format(1.0f / 3.0f, "R"), "0.33333334");
  EXPECT_EQ(*NumberFormat::Format(1.0f / 3.0f, "G"), "0.3333333");
  EXPECT_EQ(*NumberFormat::Format(16777216.0f, "R"), "16777216");
  // Eight digits identify this float but its whole part has nine places, so R switches to an
  // exponent. 16777216 has eight of each and stays plain.
  EXPECT_EQ(*NumberFormat::Format(123456792.0f, "R"), "1.2345679E+08");
  EXPECT_EQ(*NumberFormat::Format(-0.0f, "R"), "-0");
  // Seven digits are not enough for this float; R keeps the ninth.
  EXPECT_EQ(*NumberFormat::Format(0.100000009f, "R"), "0.10000001");
  EXPECT_EQ(*NumberFormat::Format(0.100000009f, "G"), "0.1");
  // Above seven digits G reads further into the exact value.
  EXPECT_EQ(*NumberFormat::Format(0.1f, "G9"), "0.100000001");
}

TEST(NumberFormatCustomTest, GameFormats) {
  // 0 prints a digit even when there is none and # leaves it out, so zero under # gives empty
  // text. A comma between placeholders groups by threes wherever it stands; one after the last
  // placeholder divides by 1000, so 1234567 under "#,##0," is 1234.567 and prints 1,235. A percent
  // sign multiplies by 100. Digits fill placeholders from the right around literals, giving 12-34,
  // and a minus goes before the whole pattern. A second point is ignored, though the zero after it
  // still counts as a decimal.
  const FormatCase cases[] = {
      {1234567, "#,###0", "1,234,567"},
      {0, "#,###0", "0"},
      {-5, "#,###0", "-5"},
      {999, "#,###0", "999"},
      {1000, "#,##0", "1,000"},
      {1234.5, "#,##0", "1,235"},
      {2.25, "0.#", "2.3"},
      {2.0, "0.#", "2"},
      {1.005, "0.00", "1.01"},
      {-0.001, "0.00", "0.00"},
      {1.5, "0.0", "1.5"},
      {0.96, "0.0", "1.0"},
      {5, "00", "05"},
      {123, "00", "123"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {0, "#", ""},
      {0.5, "#.##", ".5"},
      {1.5, ".00", "1.50"},
      {5, "0,000", "0,005"},
      {0.25, "0%", "25%"},
      {1234567, "#,##0,", "1,235"},
      {1234567, "0,,", "1"},
      {1234, "00-00", "12-34"},
      {5, "'#'0", "#5"},
      {5, "\\#0", "#5"},
      {-5, "x0y", "-x5y"},
      {7, "Level 0 of 9", "Level 7 of 9"},
      {3.14159, "0.0000####", "3.14159"},
      {1.0, "0.0.0", "1.00"},
  };
  for (const FormatCase& c : cases) {
    const Result<std::string> text = NumberFormat::Format(c.value, c.format);
    ASSERT_TRUE(text.Ok()) << c.format << ": " << text.ErrorMessage();
    EXPECT_EQ(*text, c.expected) << c.value << " with '" << c.format << "'";
  }
}

TEST(NumberFormatCustomTest, FloatsRoundTheirSevenDigitValue) {
  // 0.05f is 0.0500000007...; its seven-digit value 0.05 rounds half away from zero.
  EXPECT_EQ(*NumberFormat::Format(0.05f, "0.#"), "0.1");
  // The float lies just below 2.675, so rounding its exact value would give 2.67. Its seven-digit
  // value is a tie and goes up.
  EXPECT_EQ(*NumberFormat::Format(2.675f, "0.00"), "2.68");
  // The literal is already stored as 16777216; seven digits make that 1.677722 times 10^7, and the
  // last place is filled with zero.
  EXPECT_EQ(*NumberFormat::Format(16777217.0f, "0"), "16777220");
  EXPECT_EQ(*NumberFormat::Format(0.1f, "0.0000000000"), "0.1000000000");
}

TEST(NumberFormatIntegerTest, ExactDigitsAndIntegerFormats) {
  EXPECT_EQ(NumberFormat::ToString(0), "0");
  EXPECT_EQ(NumberFormat::ToString(-42), "-42");
  EXPECT_EQ(NumberFormat::ToString(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(NumberFormat::ToString(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(NumberFormat::ToString(1000000), "1000000");
  EXPECT_EQ(*NumberFormat::Format(5, "D2"), "05");
  // The precision of D counts digits only, so the minus comes on top of the three.
  EXPECT_EQ(*NumberFormat::Format(-5, "D3"), "-005");
  EXPECT_EQ(*NumberFormat::Format(123, "D2"), "123");
  EXPECT_EQ(*NumberFormat::Format(2, "F2"), "2.00");
  EXPECT_EQ(*NumberFormat::Format(1234567, "N0"), "1,234,567");
  EXPECT_EQ(*NumberFormat::Format(1234, "G2"), "1.2E+03");
  // This value is beyond 2^53, so a detour through double would change its last digits.
  EXPECT_EQ(*NumberFormat::Format(9223372036854775807LL, "#,##0"), "9,223,372,036,854,775,807");
}

TEST(NumberFormatTest, BadFormatsAreErrors) {
  // Covers unknown letters, sections split by a semicolon, exponent placeholders, an unclosed
  // quote, a backslash with nothing after it, and the per mille sign.
  const char* integerErrors[] = {"Q", "X", "P2", "0;0", "0E+0", "0e0", "'open", "0\\", "0\u2030"};
  for (const char* format : integerErrors) {
    const Result<std::string> text = NumberFormat::Format(5, format);
    EXPECT_FALSE(text.Ok()) << format;
    if (!text.Ok()) {
      EXPECT_NE(text.ErrorMessage().find("number format"), std::string::npos);
    }
  }
  EXPECT_FALSE(NumberFormat::Format(1.5f, "D2").Ok());
  // NaN prints as NaN under F2, but D is still refused for it, so the specifier is checked even
  // when there are no digits to format.
  EXPECT_FALSE(NumberFormat::Format(std::nanf(""), "D2").Ok());
  // Letters that are not exponents stay literal.
  EXPECT_EQ(*NumberFormat::Format(3, "Exp: 0"), "Exp: 3");
}

TEST(NumberFormatTest, DecimalsFormatExactly) {
  const Decimal value = *Decimal::Parse("1234.50");
  EXPECT_EQ(NumberFormat::Format(value, "").Value(), "1234.50");
  EXPECT_EQ(NumberFormat::Format(value, "N1").Value(), "1,234.5");
  // Formatting sends the tie away from zero, where Decimal::Round would give 1234.
  EXPECT_EQ(NumberFormat::Format(value, "0").Value(), "1235");
  EXPECT_EQ(NumberFormat::Format(*Decimal::Parse("2.345"), "0.00").Value(), "2.35");
  EXPECT_FALSE(NumberFormat::Format(value, "D").Ok());
}

TEST(NumberFormatTest, FollowsTheCultureSymbols) {
  NumberFormatInfo info;
  info.decimalSeparator = ",";
  info.groupSeparator = ".";
  info.negativeSign = "~";
  const CultureInfo culture("test", info);
  EXPECT_EQ(*NumberFormat::Format(-1234.5, "N2", culture), "~1.234,50");
  // The pattern keeps its own comma and point whatever the culture; the culture decides which
  // symbols are written in their place.
  EXPECT_EQ(*NumberFormat::Format(1234567, "#,##0.0", culture), "1.234.567,0");
  EXPECT_EQ(NumberFormat::ToString(0.5f, culture), "0,5");
  EXPECT_EQ(NumberFormat::ToString(0.5f), "0.5");

  // The current-culture slot is what callers get when they name none.
  CultureInfo::SetCurrent(culture);
  EXPECT_EQ(NumberFormat::ToString(0.5f), "0,5");
  CultureInfo::ResetCurrent();
  EXPECT_EQ(NumberFormat::ToString(0.5f), "0.5");
  EXPECT_EQ(CultureInfo::Current().Name(), "");
}

}  // namespace
}  // namespace engine
