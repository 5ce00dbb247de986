#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace tapline {

// Shows one entry of `objects` picked at random and hides the others, at once or after the pick's entry
// of `timeDelays` (scaled time). A delayed show ends unrun when this object is deactivated or destroyed;
// a later call does not cancel an earlier one.
class RandomEnable : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> objects;
  std::vector<float> timeDelays;

  void RandomEnableObject();
  void RandomEnableObjectDelay();

  static void Describe(engine::TypeBuilder<RandomEnable>& type);

 private:
  engine::Routine EnableAfterDelay(engine::Ref<engine::GameObject> target, float delay);
};

}  // namespace tapline
