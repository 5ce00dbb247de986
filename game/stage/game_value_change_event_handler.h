#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"

namespace tapline {

// One value range [min, max) and what fires when a value enters it.
struct GameValueChangeEventData {
  float min = 0;
  float max = 0;
  engine::EventList<> trigger;

  bool Holds(float value) const { return min <= value && value < max; }

  static void Describe(engine::RecordBuilder<GameValueChangeEventData>& record);
};

// The stage's reaction to a game value: the ranges set on the stage and the value heard last. This kind
// raises the range of every report; the kinds that follow the health and the accuracy fire only on entry.
class GameValueChangeEventHandler : public engine::Component {
 public:
  std::vector<GameValueChangeEventData> listEvents;
  float lastValue = 0;

  static void Describe(engine::TypeBuilder<GameValueChangeEventHandler>& type);

  // Raises the first range holding lastValue; nothing when none holds it.
  virtual void TriggerEvent();
  // Keeps the value, then raises its range, also when the value stays in the same range.
  virtual void OnGameValueChange(float value);

 protected:
  // Raises the first range holding `value` only when it is not the range of lastValue, then keeps it.
  void RaiseOnEntry(float value);
  // The first range holding `value` (earlier ranges win an overlap), or null.
  GameValueChangeEventData* RangeOf(float value);
};

}  // namespace tapline
