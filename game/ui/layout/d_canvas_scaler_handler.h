#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/math/vector.h"

namespace tapline {

// Turns the canvas scaler's reference resolution to the screen's orientation once, at start: the longer
// value goes to the width on a landscape screen, the shorter on a portrait or square one.
class DCanvasScalerHandler : public engine::Component {
 public:
  engine::Vector2 m_ReferenceResolution{1080, 1920};

  void Start() override;

  static void Describe(engine::TypeBuilder<DCanvasScalerHandler>& type);
};

}  // namespace tapline
