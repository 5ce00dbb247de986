/*
 * Gives rounding, conversion to int32_t and integer remainders a defined result for every input,
 * including NaN, infinities, huge values and a zero period. The conversions first make the value
 * integral in their own direction and then share one saturating cast.
 */
#include "engine/text/number_rules.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

template <class F>
F RoundHalfEvenOf(F value) {
  if (!std::isfinite(value)) return value;
  const F floor = std::floor(value);
  const F fraction = value - floor;  // exact for every finite value
  F rounded = floor;
  // A tie moves up only from an odd floor: 2.5 stays at 2, 3.5 goes to 4, and -2.5 goes from -3 to
  // -2.
  if (fraction > F(0.5) || (fraction == F(0.5) && std::fmod(floor, F(2)) != F(0))) rounded = floor + F(1);
  return std::copysign(rounded, value);  // -0.4 rounds to -0, as the hardware would
}

// The limits are tested before the cast because converting an out-of-range double to an integer is
// undefined.
int32_t SaturateToInt32(double integral) {
  if (std::isnan(integral)) return 0;
  if (integral >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (integral <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(integral);
}

}  // namespace

double NumberRules::RoundHalfEven(double value) {
  return RoundHalfEvenOf(value);
}
float NumberRules::RoundHalfEven(float value) {
  return RoundHalfEvenOf(value);
}

double NumberRules::RoundHalfEven(double value, int digits) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (digits < 0) digits = 0;
  if (digits > 15) digits = 15;
  // Doubles this large have no fractional part, so there is nothing to round. Below that, 0.125 at
  // two digits scales to 12.5, ties to 12 and returns 0.12.
  if (!std::isfinite(value) || std::fabs(value) >= 1e16) return value;
  const double power = kPowers[digits];
  return RoundHalfEvenOf(value * power) / power;
}

int32_t NumberRules::TruncateToInt32(double value) {
  return SaturateToInt32(std::trunc(value));
}
int32_t NumberRules::FloorToInt32(double value) {
  return SaturateToInt32(std::floor(value));
}
int32_t NumberRules::CeilToInt32(double value) {
  return SaturateToInt32(std::ceil(value));
}
int32_t NumberRules::RoundToInt32(double value) {
  return SaturateToInt32(RoundHalfEvenOf(value));
}

int32_t NumberRules::Remainder(int32_t counter, int32_t period) {
  if (period == 0) return counter;
  if (period == -1) return 0;  // also keeps INT32_MIN % -1 from trapping
  return counter % period;
}

// The result lies in 0 to |period| - 1: -7 with period 5 gives 3, where Remainder gives -2. 64
// bits are needed because |INT32_MIN| does not fit in int32_t.
int32_t NumberRules::Modulo(int32_t counter, int32_t period) {
  if (period == 0) return 0;
  const int64_t magnitude = period < 0 ? -static_cast<int64_t>(period) : period;
  const int64_t r = counter % magnitude;
  return static_cast<int32_t>(r < 0 ? r + magnitude : r);
}

}  // namespace engine
