#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace tapline {

// What the components that are rubbed with a finger share: the held touch (or mouse button) as a pixel
// of the sprite's texture under it, and the round brush around that pixel.
class SpriteBrush {
 public:
  struct Pixel {
    int x = 0, y = 0;
  };

  // Takes the main camera and the camera of the object named "MapCamera", if there is one.
  void FindCameras();

  // The texture of the sprite `owner` shows when its pixels can be read; null, logged under `type`,
  // otherwise.
  static const engine::Texture2D* ReadableTexture(const engine::Component& owner, const char* type,
                                                  const engine::SpriteRenderer* renderer);

  // The texture pixel under the held touch on `owner`'s own collider. The touch converts through the map
  // camera on the layer "Map" (when there is one), else the main camera; `marker` moves to the touch point
  // at the owner's depth whether or not it hits. None when nothing is held, or the point (plus `offset`'s
  // x and y) hits no collider or another object's.
  std::optional<Pixel> TouchedPixel(engine::Component& owner, const engine::SpriteRenderer& renderer,
                                    engine::Vector3 offset, engine::Transform* marker) const;

  // Calls `paint` for every pixel of a width × height texture within `radius` of (cx, cy), rim included;
  // offsets outside the texture are skipped, so a huge radius costs no more than the texture.
  template <class Paint>
  static void ForEachPixel(int cx, int cy, int radius, int width, int height, Paint&& paint) {
    const int64_t r = radius;
    const int64_t dxFrom = std::max(-r, -int64_t{cx}), dxTo = std::min(r, int64_t{width} - 1 - cx);
    const int64_t dyFrom = std::max(-r, -int64_t{cy}), dyTo = std::min(r, int64_t{height} - 1 - cy);
    for (int64_t dx = dxFrom; dx <= dxTo; ++dx)
      for (int64_t dy = dyFrom; dy <= dyTo; ++dy)
        if (std::sqrt(static_cast<float>(dx * dx + dy * dy)) <= static_cast<float>(radius))
          paint(static_cast<int>(cx + dx), static_cast<int>(cy + dy));
  }

 private:
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Camera> mapCamera;
};

}  // namespace tapline
