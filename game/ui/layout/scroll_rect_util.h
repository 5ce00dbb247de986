#pragma once

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace tapline {

// Scrolling helpers for screens with scroll views.
class ScrollRectUtil {
 public:
  // Moves the content at once so that `child` (inside it) comes to the view's origin on each axis the view
  // scrolls; no animation and no clamping to the scroll limits.
  static void ScrollToChild(engine::ScrollRect* scrollView, engine::RectTransform* child);
};

}  // namespace tapline
