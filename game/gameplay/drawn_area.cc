/*
 * Merges the world bounds of the sprite renderers under a root, after lifting and projecting their
 * two corners, into one screen rectangle.
 */
#include "game/gameplay/drawn_area.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"

namespace tapline {

std::optional<engine::Rect> DrawnArea(const engine::GameObject& root, const engine::Camera& camera,
                                      float rise) {
  std::optional<engine::Rect> area;
  for (const engine::SpriteRenderer* picture : root.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    const engine::Bounds box = picture->WorldBounds();
    const engine::Vector3 low = camera.WorldToScreenPoint(box.Min() + engine::Vector3(0, rise, 0));
    const engine::Vector3 high = camera.WorldToScreenPoint(box.Max() + engine::Vector3(0, rise, 0));
    const engine::Rect drawn = engine::Rect::MinMax(low.x, low.y, high.x, high.y);
    // The first picture sets the area outright: starting from a zero rectangle would pull the
    // union to the origin. Boxes spanning x 10 to 20 and 15 to 40 give 10 to 40.
    area = area ? engine::Rect::MinMax(std::min(area->x, drawn.x), std::min(area->y, drawn.y),
                                       std::max(area->XMax(), drawn.XMax()),
                                       std::max(area->YMax(), drawn.YMax()))
                : drawn;
  }
  return area;
}

}  // namespace tapline
