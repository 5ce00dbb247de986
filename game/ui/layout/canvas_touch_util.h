#pragma once

#include "engine/math/vector.h"
#include "engine/ui/canvas.h"

namespace tapline {

// Touch positions on canvases.
class CanvasTouchUtil {
 public:
  // Touch `touchIndex` on the canvas: its screen position on an overlay canvas, the world point on the
  // canvas plane through the canvas's camera on a camera canvas (the canvas origin when it has no camera).
  static engine::Vector3 TouchToCanvasPoint(const engine::Canvas* canvas, int touchIndex);
};

}  // namespace tapline
