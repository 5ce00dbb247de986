#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// Gives the renderer on its object the order in layer `sortingOrder`, once, at start.
class AutoSetSortingOrderLayer : public engine::Component {
 public:
  int32_t sortingOrder = 0;

  void Start() override;

  static void Describe(engine::TypeBuilder<AutoSetSortingOrderLayer>& type);
};

}  // namespace tapline
