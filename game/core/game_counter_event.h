#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/data/value_type.h"
#include "game/core/do_trigger.h"

namespace tapline {

// An entry of a counter's list: the trigger fired when the count lies in [countMin, countMax].
struct GameCounterEvent {
  float countMin = 0;
  float countMax = 0;
  engine::Ref<DoTrigger> trigger;

  static void Describe(engine::RecordBuilder<GameCounterEvent>& r);

  bool Holds(float count) const { return countMin <= count && count <= countMax; }
  // The first entry holding the count; at most one fires per count. Null when none does.
  static const GameCounterEvent* FirstHolding(const std::vector<GameCounterEvent>& events, float count);
};

}  // namespace tapline
