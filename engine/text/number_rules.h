#pragma once

#include <cstdint>

namespace engine {

// Rounding and integer rules the game's arithmetic relies on. None of them traps or is undefined:
// conversions to int32 saturate (+inf and values above the range give INT32_MAX, -inf and values below
// give INT32_MIN) and NaN gives 0.
class NumberRules {
 public:
  // Nearest integer, ties to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). NaN and ±inf pass
  // through. Independent of the floating-point rounding mode.
  static double RoundHalfEven(double value);
  static float RoundHalfEven(float value);
  // Rounds to `digits` decimal places (clamped to 0..15), ties to even on the scaled value.
  static double RoundHalfEven(double value, int digits);

  static int32_t TruncateToInt32(double value);
  static int32_t FloorToInt32(double value);
  static int32_t CeilToInt32(double value);
  static int32_t RoundToInt32(double value);  // ties to even

  // Remainder truncating toward zero, with the dividend's sign (-7 rem 3 = -1). A period of 0 returns the
  // counter itself; INT32_MIN rem -1 is 0.
  static int32_t Remainder(int32_t counter, int32_t period);
  // Modulo in [0, |period|) (-7 mod 3 = 2); 0 when period is 0.
  static int32_t Modulo(int32_t counter, int32_t period);
};

}  // namespace engine
