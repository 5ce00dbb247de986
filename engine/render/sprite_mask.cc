/*
 * Places a mask's rectangle in the world and cuts an area into clip rects by a set of such
 * rectangles. The cutting works on a grid of edges, so overlapping masks never yield overlapping
 * clips and blended pixels are not drawn twice.
 */
#include "engine/render/sprite_mask.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/transform.h"

namespace engine {

Rect SpriteMask::WorldRect() const {
  const Transform* t = GetTransform();
  const Vector3 position = t ? t->Position() : Vector3();
  const Vector3 scale = t ? t->LossyScale() : Vector3::One();
  Bounds local{{0, 0, 0}, {0.5f, 0.5f, 0}};
  if (const Sprite* sprite = sprite_.Get()) local = sprite->LocalBounds();
  const float cx = position.x + local.center.x * scale.x, cy = position.y + local.center.y * scale.y;
  // A negative scale mirrors the box; without the absolute value its minimum and maximum would
  // swap.
  const float hw = std::fabs(local.extents.x * scale.x), hh = std::fabs(local.extents.y * scale.y);
  return Rect::MinMax(cx - hw, cy - hh, cx + hw, cy + hh);
}

std::vector<Rect> MaskClipRects(std::span<const Rect> masks, Rect area, bool inside) {
  std::vector<float> xs{area.x, area.XMax()}, ys{area.y, area.YMax()};
  for (const Rect& m : masks) {
    // Strict comparisons leave out edges on or beyond the area's border, so no cell reaches
    // outside it.
    for (float x : {m.x, m.XMax()})
      if (x > area.x && x < area.XMax()) xs.push_back(x);
    for (float y : {m.y, m.YMax()})
      if (y > area.y && y < area.YMax()) ys.push_back(y);
  }
  for (auto* edges : {&xs, &ys}) {
    std::sort(edges->begin(), edges->end());
    edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
  }
  std::vector<Rect> out;
  for (size_t j = 0; j + 1 < ys.size(); ++j) {
    std::optional<float> runStart;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      // No mask edge runs through a cell's interior, so its middle speaks for the whole cell.
      const Vector2 mid{(xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2};
      const bool covered =
          std::any_of(masks.begin(), masks.end(), [&](const Rect& m) { return m.Contains(mid); });
      if (covered == inside) {
        if (!runStart) runStart = xs[i];
      } else if (runStart) {
        out.push_back(Rect::MinMax(*runStart, ys[j], xs[i], ys[j + 1]));
        runStart.reset();
      }
    }
    // Closes a run that reaches the area's right side.
    if (runStart) out.push_back(Rect::MinMax(*runStart, ys[j], xs.back(), ys[j + 1]));
  }
  return out;
}

}  // namespace engine
