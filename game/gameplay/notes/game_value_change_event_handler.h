#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/data/event_list.h"

namespace tapline {

// One value range [min, max) and what fires when a value enters it.
struct GameValueChangeEventData {
  float min = 0;
  float max = 0;
  engine::EventList<> trigger;

  static void Describe(engine::RecordBuilder<GameValueChangeEventData>& record);
};

// Base of the stage's reactions to a game value: the ranges set on the stage and the value heard last.
// Each kind decides what a new value does.
class GameValueChangeEventHandler : public engine::Component {
 public:
  std::vector<GameValueChangeEventData> listEvents;
  float lastValue = 0;

  virtual void OnGameValueChange(float value) = 0;
};

}  // namespace tapline
