#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"

namespace tapline {

// Keeps a slot's widgets (its health slider and damage text, on the screen's canvas) over the slot as the
// main camera shows it, `offset` (in the slot's own units) from its foot point, also while the slot slides
// onto a target, and sized with the slot: drawn at scale 1 where a unit of the slot spans
// `canvasUnitsPerSlotUnit` of the canvas.
class BattleSlotHud : public engine::Component {
 public:
  engine::Ref<engine::Transform> slot;
  engine::Vector3 offset{0, 0, 0};
  float canvasUnitsPerSlotUnit = 80;

  static void Describe(engine::TypeBuilder<BattleSlotHud>& type);

  void LateUpdate() override;
};

}  // namespace tapline
