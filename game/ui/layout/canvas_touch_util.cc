/*
 * Converts a touch to a canvas point in the way the canvas's render mode calls for; a null canvas
 * or a mode not handled here gives an empty vector.
 */
#include "game/ui/layout/canvas_touch_util.h"

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace tapline {

engine::Vector3 CanvasTouchUtil::TouchToCanvasPoint(const engine::Canvas* canvas, int touchIndex) {
  if (!canvas) return {};
  const engine::Vector2 touch = engine::Input::GetTouch(touchIndex).position;
  switch (canvas->GetRenderMode()) {
    case engine::RenderMode::ScreenSpaceOverlay:
      return {touch.x, touch.y, 0};
    case engine::RenderMode::ScreenSpaceCamera: {
      const engine::Transform* plane = canvas->GetTransform();
      engine::Vector3 local;
      if (const engine::Camera* camera = canvas->WorldCamera()) {
        const engine::Vector3 world = camera->ScreenToWorldPoint({touch.x, touch.y, 0});
        local = plane->InverseTransformPoint(world);
      }
      // Dropping the local depth puts the point on the canvas plane: local (3, 4, -7) goes back to
      // world space as (3, 4, 0).
      return plane->TransformPoint({local.x, local.y, 0});
    }
  }
  return {};
}

}  // namespace tapline
