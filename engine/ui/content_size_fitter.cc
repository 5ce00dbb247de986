/*
 * Measures a widget through LayoutUtility and writes the result to its RectTransform, one axis at
 * a time; an Unconstrained axis keeps its size.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& type) {
  type.Field("horizontalFit", &ContentSizeFitter::horizontal_)
      .Field("verticalFit", &ContentSizeFitter::vertical_);
}

void ContentSizeFitter::Fit() {
  RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) return;
  for (RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
    const FitMode mode = axis == RectAxis::Horizontal ? horizontal_ : vertical_;
    if (mode == FitMode::Unconstrained) continue;
    // Measured inside the loop, not for both axes up front, since the width just written can
    // change the height read next.
    const float size = mode == FitMode::MinSize ? LayoutUtility::MinSize(*rect, axis)
                                                : LayoutUtility::PreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
  }
}

}  // namespace engine
