#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// The base of trigger actions (an animation, an animation clip, a logic trigger, a sound): whatever a
// subclass does when it is triggered. Screens fire their trigger lists before a scene change.
class DoTrigger : public engine::Component {
 public:
  virtual void Trigger() {}

  static void Describe(engine::TypeBuilder<DoTrigger>& type) {
    type.Operation("Trigger", &DoTrigger::Trigger);
  }
};

}  // namespace tapline
