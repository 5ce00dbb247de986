/*
 * Checks the numeric rules for rounding, narrowing to int32 and taking remainders, chiefly at the
 * inputs where plain C++ operators or casts are undefined or depend on the environment. Tables
 * pair each input with exact results, and the int32 limits, infinities and NaN recur as edge
 * cases. One test changes the floating-point rounding mode and restores it before checking
 * anything.
 */
#include "engine/text/number_rules.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(NumberRulesTest, RoundHalfEvenSendsTiesToTheEvenNeighbour) {
  // 4503599627370495.5 is 2^52 - 0.5, the last double that has a fraction. 0.49999999999999994 is
  // the double just below 0.5: adding 0.5 and taking the floor would wrongly give 1.
  const double cases[][2] = {{0.5, 0},
                             {1.5, 2},
                             {2.5, 2},
                             {3.5, 4},
                             {-0.5, -0.0},
                             {-1.5, -2},
                             {-2.5, -2},
                             {2.4999, 2},
                             {2.5001, 3},
                             {-2.5001, -3},
                             {1e300, 1e300},
                             {4503599627370495.5, 4503599627370496},
                             {0.49999999999999994, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(NumberRules::RoundHalfEven(c[0]), c[1]) << c[0];
    // The float overload runs only for small inputs, because 1e300 is outside the float range.
    if (std::fabs(c[0]) < 1e7) {
      EXPECT_EQ(NumberRules::RoundHalfEven(static_cast<float>(c[0])), static_cast<float>(c[1])) << c[0];
    }
  }
  // The table check cannot see this sign, since -0.0 equals 0.
  EXPECT_TRUE(std::signbit(NumberRules::RoundHalfEven(-0.5)));
  EXPECT_TRUE(std::isnan(NumberRules::RoundHalfEven(kNaN)));
  EXPECT_EQ(NumberRules::RoundHalfEven(-kInf), -kInf);
  // The last float with a fraction, 2^23 - 0.5.
  EXPECT_EQ(NumberRules::RoundHalfEven(8388607.5f), 8388608.0f);
}

TEST(NumberRulesTest, RoundHalfEvenIgnoresTheRoundingMode) {
  const int saved = std::fegetround();
  // Under this mode a rounding that follows the environment would give 3. The old mode returns
  // before the EXPECT, so neither the check nor later tests run under it.
  std::fesetround(FE_UPWARD);
  const double value = NumberRules::RoundHalfEven(2.5);
  std::fesetround(saved);
  EXPECT_EQ(value, 2.0);
}

TEST(NumberRulesTest, RoundHalfEvenToDecimalPlaces) {
  // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties and go to 12 and 38.
  EXPECT_EQ(NumberRules::RoundHalfEven(0.125, 2), 0.12);
  EXPECT_EQ(NumberRules::RoundHalfEven(0.375, 2), 0.38);
  EXPECT_EQ(NumberRules::RoundHalfEven(1.23456, 3), 1.235);
  EXPECT_EQ(NumberRules::RoundHalfEven(2.5, -3), 2.0);
  EXPECT_EQ(NumberRules::RoundHalfEven(1e17, 2), 1e17);
}

TEST(NumberRulesTest, ConversionsToInt32SaturateAndNeverTrap) {
  struct Case {
    double value;
    int32_t truncated, floor, ceil, rounded;
  };
  // Out-of-range results clamp to the nearer limit and NaN gives 0, where a plain cast would be
  // undefined. The floor of -2147483648.9 is one below the minimum, so it clamps too.
  const Case cases[] = {
      {2.9, 2, 2, 3, 3},
      {-2.9, -2, -3, -2, -3},
      {-2.1, -2, -3, -2, -2},
      {2.5, 2, 2, 3, 2},
      {-0.0, 0, 0, 0, 0},
      {2147483647.9, kMax, kMax, kMax, kMax},
      {-2147483648.9, kMin, kMin, kMin, kMin},
      {3e9, kMax, kMax, kMax, kMax},
      {-3e9, kMin, kMin, kMin, kMin},
      {kInf, kMax, kMax, kMax, kMax},
      {-kInf, kMin, kMin, kMin, kMin},
      {kNaN, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberRules::TruncateToInt32(c.value), c.truncated) << c.value;
    EXPECT_EQ(NumberRules::FloorToInt32(c.value), c.floor) << c.value;
    EXPECT_EQ(NumberRules::CeilToInt32(c.value), c.ceil) << c.value;
    EXPECT_EQ(NumberRules::RoundToInt32(c.value), c.rounded) << c.value;
  }
}

TEST(NumberRulesTest, RemainderAndModulo) {
  struct Case {
    int32_t counter, period, remainder, modulo;
  };
  // Remainder takes the sign of the counter, while Modulo adds the size of the period to a
  // negative one: -7 and 3 give -1, then 2. A zero period returns the counter and 0. kMin with -1
  // is undefined for the % operator. The size of kMin is 2^31, too big for int32, yet -1 modulo it
  // must still come out as 2^31 - 1.
  const Case cases[] = {
      {7, 3, 1, 1},
      {-7, 3, -1, 2},
      {7, -3, 1, 1},
      {-7, -3, -1, 2},
      {6, 3, 0, 0},
      {5, 0, 5, 0},
      {-5, 0, -5, 0},
      {kMin, -1, 0, 0},
      {kMin, 1, 0, 0},
      {kMin, kMin, 0, 0},
      {-1, kMin, -1, kMax},
      {kMin, 3, -2, 1},
      {kMax, kMin, kMax, kMax},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberRules::Remainder(c.counter, c.period), c.remainder) << c.counter << " rem " << c.period;
    EXPECT_EQ(NumberRules::Modulo(c.counter, c.period), c.modulo) << c.counter << " mod " << c.period;
  }
}

}  // namespace
}  // namespace engine
