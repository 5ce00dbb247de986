#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// A marker that stage objects carry; it has no fields and does nothing.
class sprite : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<sprite>&) {}
};

}  // namespace tapline
