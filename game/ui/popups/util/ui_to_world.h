#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace tapline {

struct UIToWorldUtil {
  // The world point, `planeDistance` in front of `worldCamera`, seen where the widget is seen through
  // `uiCamera` (none: a canvas drawn over the screen, whose world positions are screen points). A plane
  // distance of 0 takes the world camera's distance from z 0.
  static engine::Vector3 ToWorldPosition(engine::RectTransform* widget, engine::Camera* uiCamera,
                                         engine::Camera* worldCamera, float planeDistance);
};

// Puts a world object where a widget is seen, for a world camera other than the interface camera.
class UIToWorld : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> uiElement;
  engine::Ref<engine::Camera> uiCamera;  // may be empty
  engine::Ref<engine::Camera> targetCamera;
  engine::Ref<engine::GameObject> worldObject;

  // Does nothing (and logs nothing) unless the widget, the world camera and the object are all set.
  void UpdatePosition();

  static void Describe(engine::TypeBuilder<UIToWorld>& type);
};

}  // namespace tapline
