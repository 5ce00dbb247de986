/*
 * Checks Decimal by parsing text, running the values through conversions, arithmetic, comparison
 * and rounding, and then mostly comparing printed text. Printed text matters because equality
 * ignores trailing zeros, so a wrong scale would pass a plain value comparison. Most inputs come
 * in through the D helper, which reports a parse failure without stopping the test. Cases sit in
 * tables whose loops attach the input to each failure, and operations that can fail are checked
 * for an error as well as for a value.
 */
#include "engine/text/decimal.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// 2^96 - 1, the largest 96-bit mantissa at scale 0. The next integer up has no representation,
// which makes this value the edge for overflow and rounding cases.
constexpr const char* kMax = "79228162514264337593543950335";

// A failed parse is recorded as a non-fatal failure and yields a default Decimal, so the remaining
// rows still run.
Decimal D(const char* text) {
  const Result<Decimal> value = Decimal::Parse(text);
  EXPECT_TRUE(value.Ok()) << text << ": " << (value.Ok() ? "" : value.ErrorMessage());
  return value.ValueOr(Decimal());
}

TEST(DecimalTest, ParseKeepsTheWrittenScale) {
  // Each row is the input and its printed form. Trailing zeros survive, while spaces, a plus sign,
  // group commas, surplus leading zeros and the minus of a zero do not.
  const char* cases[][2] = {
      {"1.50", "1.50"},
      {"-0.0", "0.0"},
      {"  42 ", "42"},
      {"+7", "7"},
      {"1,234.5", "1234.5"},
      {".25", "0.25"},
      {"007.100", "7.100"},
      {kMax, kMax},
      {"-79228162514264337593543950335", "-79228162514264337593543950335"},
      // Past 28 decimals or 29 digits the value rounds to even.
      {"0.00000000000000000000000000005", "0.0000000000000000000000000000"},
      {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
      {"1.23456789012345678901234567891", "1.2345678901234567890123456789"},
      // 29 digits would round up to 2^96, one past the mantissa, so one more digit goes.
      {"7922816251426433759354395033.55", "7922816251426433759354395034"},
      {"79228162514264337593543950334.5", "79228162514264337593543950334"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(D(c[0]).ToString(), c[1]) << c[0];
  }
  // The last entry shows that rounding can overflow: 335.5 at the end is a tie, the even neighbour
  // is 2^96, and nothing can hold it. The similar 334.5 above rounds down to even and parses.
  const char* errors[] = {"",
                          " ",
                          "abc",
                          "1.2.3",
                          "1e5",
                          "--1",
                          ",5",
                          "1 2",
                          "79228162514264337593543950336",
                          "79228162514264337593543950335.5"};
  for (const char* text : errors) {
    EXPECT_FALSE(Decimal::Parse(text).Ok()) << text;
  }
}

TEST(DecimalTest, FromFloatAndDoubleUseSevenAndFifteenDigits) {
  // Ties at the seventh digit go to even: 1234567.5 and 1234568.5 both print 1234568. NumberFormat
  // rounds such ties away from zero instead. 1e-30 lies below 28 decimals, so it becomes a zero
  // that still has scale 28.
  const struct {
    float value;
    const char* expected;
  } floats[] = {{0.1f, "0.1"},
                {1.0f / 3.0f, "0.3333333"},
                {12345678.0f, "12345680"},
                {100.0f, "100"},
                {-2.5f, "-2.5"},
                {1234568.5f, "1234568"},
                {1234567.5f, "1234568"},
                {1e-30f, "0.0000000000000000000000000000"}};
  for (const auto& c : floats) {
    EXPECT_EQ(Decimal::FromFloat(c.value)->ToString(), c.expected) << c.value;
  }
  EXPECT_EQ(Decimal::FromDouble(0.1)->ToString(), "0.1");
  EXPECT_EQ(Decimal::FromDouble(1.0 / 3.0)->ToString(), "0.333333333333333");
  // The sum is 0.30000000000000004 as a double. Fifteen digits hide the tail, and the zeros left
  // over are not written.
  EXPECT_EQ(Decimal::FromDouble(0.1 + 0.2)->ToString(), "0.3");
  EXPECT_FALSE(Decimal::FromFloat(std::numeric_limits<float>::quiet_NaN()).Ok());
  EXPECT_FALSE(Decimal::FromFloat(std::numeric_limits<float>::infinity()).Ok());
  // Finite input can still fail: 1e30 and -1e29 lie past the limit of about 7.9e28.
  EXPECT_FALSE(Decimal::FromFloat(1e30f).Ok());
  EXPECT_FALSE(Decimal::FromDouble(-1e29).Ok());
  // The magnitude of the smallest int64 does not fit in an int64, so negating it in that type
  // would overflow.
  EXPECT_EQ(Decimal(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
  EXPECT_EQ(Decimal(-12).ToString(), "-12");
}

TEST(DecimalTest, Arithmetic) {
  enum Op { kAdd, kSub, kMul, kDiv };
  // Sums take the larger scale (1.50 + 1 gives 2.50) and products add the scales (1.5 * 1.5 gives
  // 2.25) until 28 decimals or 96 bits run out; then digits are rounded off, ties to even. For
  // example 5e-14 * 3e-15 is 1.5e-28 and prints as 2e-28. kMax + 0.4 rounds back to kMax, but kMax
  // + 0.5 is a tie whose even neighbour is 2^96, hence an error.
  const struct {
    const char* a;
    Op op;
    const char* b;
    const char* expected;  // nullptr: an error
  } cases[] = {
      {"0.1", kAdd, "0.2", "0.3"},
      {"1.50", kAdd, "1", "2.50"},
      {"0.5", kAdd, "0.5", "1.0"},
      {"-5.5", kAdd, "2.25", "-3.25"},
      {"1", kSub, "1.00", "0.00"},
      {"2.25", kSub, "5.5", "-3.25"},
      {kMax, kAdd, "0.4", kMax},
      {kMax, kAdd, "0.5", nullptr},
      {kMax, kAdd, "1", nullptr},
      {"1.5", kMul, "1.5", "2.25"},
      {"-2", kMul, "3.5", "-7.0"},
      {"3.333333333333333333333333333", kMul, "3", "9.999999999999999999999999999"},
      {"3.3333333333333333333333333333", kMul, "3", "10.000000000000000000000000000"},
      {"0.0000000000000001", kMul, "0.0000000000000001", "0.0000000000000000000000000000"},
      {"0.00000000000005", kMul, "0.000000000000003", "0.0000000000000000000000000002"},
      {"1000000000000000", kMul, "10000000000000", "10000000000000000000000000000"},
      {"1000000000000000", kMul, "100000000000000", nullptr},
      {kMax, kMul, "2", nullptr},
      {kMax, kMul, "0.1", "7922816251426433759354395033.5"},
      {"1", kDiv, "3", "0.3333333333333333333333333333"},
      {"2", kDiv, "3", "0.6666666666666666666666666667"},
      {"10", kDiv, "3", "3.3333333333333333333333333333"},
      {"10", kDiv, "4", "2.5"},
      {"4.0", kDiv, "2", "2.0"},
      {"1", kDiv, "0.5", "2"},
      {"-7", kDiv, "2", "-3.5"},
      {"0", kDiv, "5", "0"},
      {kMax, kDiv, "0.5", nullptr},
      {kMax, kDiv, "3", "26409387504754779197847983445"},
      {"1", kDiv, "0", nullptr},
      {"0.0000000000000000000000000001", kDiv, "2", "0.0000000000000000000000000000"},
      {"0.0000000000000000000000000003", kDiv, "2", "0.0000000000000000000000000002"},
  };
  for (const auto& c : cases) {
    const Decimal a = D(c.a);
    const Decimal b = D(c.b);
    // Divide is the final arm with no test of its own, so a new Op needs its own arm or it would
    // be divided.
    const Result<Decimal> result = c.op == kAdd   ? Decimal::Add(a, b)
                                   : c.op == kSub ? Decimal::Subtract(a, b)
                                   : c.op == kMul ? Decimal::Multiply(a, b)
                                                  : Decimal::Divide(a, b);
    // The operation shows up in the label as its enum number, from 0 for kAdd to 3 for kDiv.
    const std::string label = std::string(c.a) + " op" + std::to_string(c.op) + " " + c.b;
    if (c.expected == nullptr) {
      EXPECT_FALSE(result.Ok()) << label << " gave " << (result.Ok() ? result->ToString() : "");
    } else {
      // ASSERT leaves the test here on an error, so the next line does not dereference a failed
      // result.
      ASSERT_TRUE(result.Ok()) << label << ": " << result.ErrorMessage();
      EXPECT_EQ(result->ToString(), c.expected) << label;
    }
  }
}

TEST(DecimalTest, ComparesValuesNotRepresentations) {
  EXPECT_EQ(D("1.0"), D("1.00"));
  EXPECT_EQ(D("-0"), D("0.000"));
  EXPECT_LT(D("-1"), D("0.5"));
  EXPECT_GT(D("2.5"), D("2.49"));
  EXPECT_LT(D("-2.5"), D("-2.49"));
  // The scales differ by three, so aligning them means multiplying kMax by 1000, which no longer
  // fits in 96 bits. The comparison has to cope with that wider value.
  EXPECT_GT(D(kMax), D("79228162514264337593543950.334"));
  // The operands differ in the 28th decimal, far below what a double could tell apart.
  EXPECT_NE(D("0.1"), D("0.1000000000000000000000000001"));
}

TEST(DecimalTest, IntegerPartsAndRounding) {
  // Truncation goes toward zero, floor and ceiling go down and up, and rounding sends ties to
  // even: 2.5 gives 2 but 3.5 gives 4. A result of zero from -0.5 prints without a minus sign.
  const struct {
    const char* value;
    const char *truncated, *floor, *ceiling, *rounded;
  } cases[] = {
      {"2.7", "2", "2", "3", "3"},  {"-2.7", "-2", "-3", "-2", "-3"}, {"2.5", "2", "2", "3", "2"},
      {"3.5", "3", "3", "4", "4"},  {"-2.5", "-2", "-3", "-2", "-2"}, {"-0.5", "0", "-1", "0", "0"},
      {"7.00", "7", "7", "7", "7"},
  };
  for (const auto& c : cases) {
    const Decimal value = D(c.value);
    EXPECT_EQ(value.Truncate().ToString(), c.truncated) << c.value;
    EXPECT_EQ(value.Floor().ToString(), c.floor) << c.value;
    EXPECT_EQ(value.Ceiling().ToString(), c.ceiling) << c.value;
    EXPECT_EQ(value.Round().ToString(), c.rounded) << c.value;
  }
  EXPECT_EQ(D("1.2345").Round(2).ToString(), "1.23");
  // 1.235 and 1.225 are exact ties in decimal, so they go to the even digits 1.24 and 1.22 with no
  // binary error to tip them.
  EXPECT_EQ(D("1.235").Round(2).ToString(), "1.24");
  EXPECT_EQ(D("1.225").Round(2).ToString(), "1.22");
  // Asking for more places than the value has adds no zeros, and a negative count acts like zero
  // places.
  EXPECT_EQ(D("1.5").Round(4).ToString(), "1.5");
  EXPECT_EQ(D("1.5").Round(-3).ToString(), "2");
}

TEST(DecimalTest, ConversionsOut) {
  // The fraction is cut off before the range check, so values less than one past either limit
  // still convert.
  EXPECT_EQ(*D("2147483647.9").ToInt32(), 2147483647);
  EXPECT_EQ(*D("-2147483648.9").ToInt32(), std::numeric_limits<int32_t>::min());
  EXPECT_FALSE(D("2147483648").ToInt32().Ok());
  EXPECT_EQ(*D("-9223372036854775808").ToInt64(), std::numeric_limits<int64_t>::min());
  EXPECT_FALSE(D("9223372036854775808").ToInt64().Ok());
  EXPECT_FALSE(D(kMax).ToInt32().Ok());
  EXPECT_EQ(D("0.1").ToDouble(), 0.1);
  EXPECT_EQ(D("0.1").ToFloat(), 0.1f);
  EXPECT_EQ(D("-1.5").ToDouble(), -1.5);
  EXPECT_TRUE(D("-1.5").IsNegative());
  EXPECT_EQ(D("-1.50").Abs().ToString(), "1.50");
  EXPECT_EQ(D("1.50").Negate().ToString(), "-1.50");
  // A zero loses its sign but keeps its scale, here 2.
  EXPECT_FALSE(D("-0.00").IsNegative());
  EXPECT_EQ(D("-0.00").Scale(), 2);
}

}  // namespace
}  // namespace engine
