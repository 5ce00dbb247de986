#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace tapline {

// Keeps a world object (at z 0) where the main camera sees the widget's pivot, late in each frame, so a
// world preview stands on a band of the interface whatever the screen's shape and the strip's height.
// Given a ceiling widget, the object also shrinks (never grows) so that its figure stays under the
// ceiling's bottom edge: the tallest the shown sprites have stood above their part's origin since the
// last FitAnew, so a figure's hop or its changing poses do not make it pump.
class WidgetWorldAnchor : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> widget;
  engine::Ref<engine::RectTransform> ceiling;

  void LateUpdate() override;
  void Place();
  // A new figure: its height is measured afresh.
  void FitAnew() { tallest_ = 0; }

  static void Describe(engine::TypeBuilder<WidgetWorldAnchor>& type);

 private:
  // How far the shown sprites reach above the origins of their parts (this object's children), at this
  // object's scale 1.
  float FigureHeight();

  float tallest_ = 0;
};

}  // namespace tapline
