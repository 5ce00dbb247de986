/*
 * Scrolls by setting the content's anchored position to the offset from child to content, measured
 * in the view's local space.
 */
#include "game/ui/layout/scroll_rect_util.h"

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace tapline {

void ScrollRectUtil::ScrollToChild(engine::ScrollRect* scrollView, engine::RectTransform* child) {
  engine::RectTransform* content = scrollView ? scrollView->Content() : nullptr;
  if (!content || !child) return;
  // Pending layout is settled first, or the positions read below could be stale.
  engine::Canvas::ForceUpdateCanvases();
  const engine::Transform* view = scrollView->GetTransform();
  const engine::Vector3 c = view->InverseTransformPoint(content->GetTransform()->Position());
  const engine::Vector3 t = view->InverseTransformPoint(child->GetTransform()->Position());
  // Content at y 0 and child at y -250 give 250.
  content->SetAnchoredPosition(
      {c.x - (scrollView->Horizontal() ? t.x : 0), c.y - (scrollView->Vertical() ? t.y : 0)});
}

}  // namespace tapline
