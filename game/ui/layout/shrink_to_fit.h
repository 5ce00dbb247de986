#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// Scales a fixed-size widget down, evenly, as far as it must to lie whole inside its parent's rect (a box
// on a short landscape screen); never up.
class ShrinkToFit : public engine::Component {
 public:
  void LateUpdate() override;

  static void Describe(engine::TypeBuilder<ShrinkToFit>& type);
};

}  // namespace tapline
