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

// The stage's reaction to the accuracy: fires the trigger of the range that a new accuracy enters.
class GameAccuracyHandler : public engine::Component {
 public:
  std::vector<GameValueChangeEventData> listEvents;
  float lastValue = 0;

  static void Describe(engine::TypeBuilder<GameAccuracyHandler>& type);
  // Takes the running controller's accuracy as its last value.
  void Start() override;
  void OnGameValueChange(float value);

 private:
  GameValueChangeEventData* RangeOf(float value);
};

}  // namespace tapline
