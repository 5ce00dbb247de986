#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/slider.h"

namespace tapline {

// Draws a slot's wait bar on the stage: the slider keeps the share of the wait left, and this stretches a
// sprite from the bar's left end to that share of `width` (local units of the fill's parent).
class LoopTimeBarFill : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Transform> fill;
  float width = 1;

  static void Describe(engine::TypeBuilder<LoopTimeBarFill>& type);

  void LateUpdate() override;
};

}  // namespace tapline
