/*
 * Computes easing curves that map progress from 0 to 1 onto an eased value, and converts curves to
 * and from names and indices. Evaluation settles the end points first, then picks a formula; most
 * Out and InOut curves are built by mirroring their In curve. Back and elastic curves may leave
 * the 0 to 1 range in between. Unknown names and indices fall back to Linear instead of failing.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// The order must match the numeric values of Ease: Name indexes this table with the enum, and
// FromName casts a table position back to it.
constexpr std::array<std::string_view, Easing::kCount> kNames = {
    "Unset",     "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",
    "OutQuad",   "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",
    "OutQuart",  "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",
    "OutExpo",   "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",
    "OutBack",   "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce",
    "OutBounce", "InOutBounce", "Flash",     "InFlash",    "OutFlash",     "InOutFlash"};

// Out and InOut curves are the In curve mirrored, so each family keeps one formula. The In curves take
// two shape parameters whether they use them or not, to share this signature.
using InCurve = float (*)(float t, float a, float b);

// Turns the curve half a turn around its centre. For the square at t = 0.25: 1 - 0.75 * 0.75 =
// 0.4375.
float OutOf(InCurve in, float t, float a, float b) {
  return 1 - in(1 - t, a, b);
}
float InOutOf(InCurve in, float t, float a, float b) {
  // Each half runs the In curve at double speed and half height. Squared, t = 0.25 gives 0.125 and
  // t = 0.75 gives 0.875; the halves meet at 0.5 because the In curves end at 1.
  return t < 0.5f ? in(2 * t, a, b) / 2 : 1 - in(2 - 2 * t, a, b) / 2;
}

float PowerIn(float t, float power, float) {
  float v = 1;
  // The power is cut to a whole number, so a fractional one would lose its fraction.
  for (int i = 0; i < static_cast<int>(power); ++i) v *= t;
  return v;
}
float InSine(float t, float, float) {
  return 1 - std::cos(t * kHalfPi);
}
float InExpo(float t, float, float) {
  // At t = 0 this is 2^-10, about 0.001, not 0; the end checks in Evaluate supply the exact start.
  return std::exp2(10 * t - 10);
}
float InCirc(float t, float, float) {
  // Needs t within -1 to 1, or the root is NaN; Evaluate passes only values inside 0 to 1.
  return 1 - std::sqrt(1 - t * t);
}
float InBack(float t, float overshoot, float) {
  // Negative while t is below overshoot / (overshoot + 1). With overshoot 1 and t = 0.25 it gives
  // 0.0625 * -0.5 = -0.03125.
  return t * t * ((overshoot + 1) * t - overshoot);
}

// Four parabolas joined where they reach 1. Since 2.75 squared is 7.5625, the first arrives at 1
// when t = 1 / d. The later ones are centred between their limits and dip to 0.75, 0.9375 and
// 0.984375, so each rebound is smaller.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t, float, float) {
  // Here the Out curve holds the formula and In is the mirror, the reverse of the power curves.
  return 1 - OutBounce(1 - t);
}

// A decaying sine that ends its last swing at t = 1. An amplitude above 1 shifts the phase so the curve
// still starts from rest.
float InElastic(float t, float amplitude, float period) {
  float shift;
  if (amplitude < 1) {
    amplitude = 1;
    // A quarter period is what the formula below gives for amplitude 1, as asin(1) is a quarter
    // turn. Raising smaller amplitudes to 1 also keeps 1 / amplitude within asin's domain.
    shift = period / 4;
  } else {
    // This phase makes the curve end at 1: at t = 1 the sine equals -1 / amplitude, which cancels
    // the amplitude and the leading minus.
    shift = period / kTwoPi * std::asin(1 / amplitude);
  }
  const float u = t - 1;
  return -(amplitude * std::exp2(10 * u) * std::sin((u - shift) * kTwoPi / period));
}

// Flashes between 0 and 1: `count` full returns to 0, then up to 1 at the end. The warp bunches the
// flashes (In: towards the end, Out: towards the start).
float Flash(float t, float count, float (*warp)(float)) {
  const int flashes = count < 0 ? 0 : static_cast<int>(std::lround(count));
  // Splits the curve into an odd number of ramps so that it ends high. With count 1 there are
  // three: up to 1, back to 0, up to 1.
  const float x = warp(t) * static_cast<float>(2 * flashes + 1);
  const float whole = std::floor(x);
  const float part = x - whole;
  // Even ramps rise and odd ones fall. With count 1 and no warp, t = 0.5 gives x = 1.5, ramp 1,
  // value 0.5.
  return static_cast<long>(whole) % 2 == 0 ? part : 1 - part;
}
float Straight(float t) {
  return t;
}
float QuadIn(float t) {
  return t * t;
}
float QuadOut(float t) {
  return 1 - (1 - t) * (1 - t);
}
float QuadInOut(float t) {
  return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

}  // namespace

// Supplies the overshoot, amplitude or flash count by curve family. Evaluate does not apply these
// itself but uses param as passed: InBack with param 0 is simply t cubed.
float Easing::DefaultParam(Ease ease) {
  switch (ease) {
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
      return kBackOvershoot;
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
      return 1;
    default:
      return 0;
  }
}

float Easing::Evaluate(Ease ease, float t, float param, float period) {
  // The ends are exact for every curve, whatever rounding the formulas carry.
  if (t <= 0) return 0;
  // Also keeps t strictly between 0 and 1 for ordinary numbers, the range the formulas below rely
  // on.
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return InSine(t, 0, 0);
    case Ease::OutSine:
      // Same curve as mirroring InSine, written directly as a sine.
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return (1 - std::cos(t * kPi)) / 2;
    case Ease::InQuad:
      return PowerIn(t, 2, 0);
    // Unset has no curve of its own and shares OutQuad's.
    case Ease::Unset:
    case Ease::OutQuad:
      return OutOf(PowerIn, t, 2, 0);
    case Ease::InOutQuad:
      return InOutOf(PowerIn, t, 2, 0);
    case Ease::InCubic:
      return PowerIn(t, 3, 0);
    case Ease::OutCubic:
      return OutOf(PowerIn, t, 3, 0);
    case Ease::InOutCubic:
      return InOutOf(PowerIn, t, 3, 0);
    case Ease::InQuart:
      return PowerIn(t, 4, 0);
    case Ease::OutQuart:
      return OutOf(PowerIn, t, 4, 0);
    case Ease::InOutQuart:
      return InOutOf(PowerIn, t, 4, 0);
    case Ease::InQuint:
      return PowerIn(t, 5, 0);
    case Ease::OutQuint:
      return OutOf(PowerIn, t, 5, 0);
    case Ease::InOutQuint:
      return InOutOf(PowerIn, t, 5, 0);
    case Ease::InExpo:
      return InExpo(t, 0, 0);
    case Ease::OutExpo:
      return OutOf(InExpo, t, 0, 0);
    case Ease::InOutExpo:
      return InOutOf(InExpo, t, 0, 0);
    case Ease::InCirc:
      return InCirc(t, 0, 0);
    case Ease::OutCirc:
      return OutOf(InCirc, t, 0, 0);
    case Ease::InOutCirc:
      return InOutOf(InCirc, t, 0, 0);
    case Ease::InBack:
      return InBack(t, param, 0);
    case Ease::OutBack:
      return OutOf(InBack, t, param, 0);
    case Ease::InOutBack:
      // The overshoot of each half is scaled so the whole curve overshoots about as far as In or Out.
      return InOutOf(InBack, t, param * 1.525f, 0);
    case Ease::InElastic:
      // A period of zero or less selects the default, which also avoids dividing by zero in the
      // formula.
      return InElastic(t, param, period > 0 ? period : 0.3f);
    case Ease::OutElastic:
      return OutOf(InElastic, t, param, period > 0 ? period : 0.3f);
    case Ease::InOutElastic:
      // Each half runs at double speed, so 0.45 here spans 0.225 of the whole curve.
      return InOutOf(InElastic, t, param, period > 0 ? period : 0.45f);
    case Ease::InBounce:
      return InBounce(t, 0, 0);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOutOf(InBounce, t, 0, 0);
    case Ease::Flash:
      return Flash(t, param, Straight);
    case Ease::InFlash:
      return Flash(t, param, QuadIn);
    case Ease::OutFlash:
      return Flash(t, param, QuadOut);
    case Ease::InOutFlash:
      return Flash(t, param, QuadInOut);
  }
  // Reached only by values outside the cases above, which behave as Linear.
  return t;
}

std::string_view Easing::Name(Ease ease) {
  const int index = static_cast<int>(ease);
  return index >= 0 && index < kCount ? kNames[index] : kNames[static_cast<int>(Ease::Linear)];
}

// Compares without regard to ASCII case. An unknown name gives the same result as "Linear", so a
// caller cannot tell the two apart.
Ease Easing::FromName(std::string_view name) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (int i = 0; i < kCount; ++i) {
    const std::string_view candidate = kNames[i];
    // Equal lengths let the loop below index both strings with one counter.
    if (candidate.size() != name.size()) continue;
    bool same = true;
    for (size_t c = 0; c < name.size() && same; ++c) same = lower(candidate[c]) == lower(name[c]);
    if (same) return static_cast<Ease>(i);
  }
  return Ease::Linear;
}

Ease Easing::FromIndex(int index) {
  // The range is checked before the cast, so a negative or too large index never becomes an Ease
  // value.
  return index >= 0 && index < kCount ? static_cast<Ease>(index) : Ease::Linear;
}

}  // namespace engine
