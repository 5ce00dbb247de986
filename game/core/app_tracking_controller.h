#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// The game asks for no tracking permission and gives the analytics service no user or advertising id. A
// screen may carry this component all the same: being made does nothing, and StartTracking is empty.
class AppTrackingController : public engine::Component {
 public:
  void StartTracking() {}

  static void Describe(engine::TypeBuilder<AppTrackingController>& type);
};

}  // namespace tapline
