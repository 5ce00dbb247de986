#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/math/vector.h"
#include "engine/ui/canvas_scaler.h"

namespace tapline {

// Makes the canvas scaler on its object follow the screen's width, or its height when following the
// width would push the reference layout's height off the screen. Decided at creation (and every frame in
// the editor, whose game view can be resized).
class CanvasScaleMatchModifier : public engine::Component {
 public:
  engine::Vector2 ReferenceResolution{640, 1137.7778f};
  float lastScreenWidth = 0;
  engine::Ref<engine::CanvasScaler> canvasScaler;

  void UpdateScaleFactor();
  static engine::Vector2 GetScreenSize();

  void Awake() override;
  void Update() override;

  static void Describe(engine::TypeBuilder<CanvasScaleMatchModifier>& type);
};

}  // namespace tapline
