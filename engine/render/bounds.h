#pragma once

#include <algorithm>

#include "engine/math/vector.h"

namespace engine {

// An axis-aligned box by its centre and half size.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Vector3 Min() const { return center - extents; }
  constexpr Vector3 Max() const { return center + extents; }
  constexpr Vector3 Size() const { return extents * 2; }

  // The smallest box holding every point of `points`.
  template <class Range>
  static Bounds Around(const Range& points) {
    Vector3 lo = *std::begin(points), hi = lo;
    for (const Vector3& p : points) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }
  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
