#pragma once

#include <cmath>
#include <type_traits>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

// The kinds of value a tween can drive.
template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
                     std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;

// Exact at both ends (e == 0 gives a, e == 1 gives b) and constant when a == b, which a * (1 - e) + b * e
// is not; e beyond [0, 1] extrapolates, for the overshooting eases.
template <TweenValue T>
T TweenLerp(const T& a, const T& b, float e) {
  if (e == 1) return b;
  if constexpr (std::is_same_v<T, int>) {
    return static_cast<int>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * e));
  } else {
    return a + (b - a) * e;
  }
}

// The change of one loop, repeated `times` times: the offset of an incremental loop.
template <TweenValue T>
T TweenRepeat(const T& step, int times) {
  if constexpr (std::is_same_v<T, int>) {
    return step * times;
  } else {
    return step * static_cast<float>(times);
  }
}

// Rounds every component to a whole number.
inline float TweenSnap(float v) {
  return std::round(v);
}
inline int TweenSnap(int v) {
  return v;
}
inline Vector2 TweenSnap(Vector2 v) {
  return {std::round(v.x), std::round(v.y)};
}
inline Vector3 TweenSnap(Vector3 v) {
  return {std::round(v.x), std::round(v.y), std::round(v.z)};
}
inline Color TweenSnap(Color c) {
  return {std::round(c.r), std::round(c.g), std::round(c.b), std::round(c.a)};
}

}  // namespace engine
