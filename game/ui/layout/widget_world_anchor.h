#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace tapline {

// Keeps a world object (at z 0) where the main camera sees the widget's pivot, late in each frame, so a
// world preview stands on a band of the interface whatever the screen's shape and the strip's height.
class WidgetWorldAnchor : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> widget;

  void LateUpdate() override;
  void Place();

  static void Describe(engine::TypeBuilder<WidgetWorldAnchor>& type);
};

}  // namespace tapline
