#pragma once

#include <algorithm>

#include "engine/math/vector.h"

namespace engine {

// An axis-aligned rectangle from its lower-left corner (y grows upwards, as in screen and texture space).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
  constexpr bool Overlaps(const Rect& o) const {
    return o.x < XMax() && o.XMax() > x && o.y < YMax() && o.YMax() > y;
  }
  // The common part; empty (zero size) when they do not overlap.
  constexpr Rect Intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
    return x1 > x0 && y1 > y0 ? MinMax(x0, y0, x1, y1) : Rect(x0, y0, 0, 0);
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
