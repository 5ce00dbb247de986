/*
 * Registers the entry's fields by name and scans a counter's list in list order.
 */
#include "game/core/game_counter_event.h"

namespace tapline {

void GameCounterEvent::Describe(engine::RecordBuilder<GameCounterEvent>& r) {
  r.Field("countMin", &GameCounterEvent::countMin)
      .Field("countMax", &GameCounterEvent::countMax)
      .Field("trigger", &GameCounterEvent::trigger);
}

const GameCounterEvent* GameCounterEvent::FirstHolding(const std::vector<GameCounterEvent>& events,
                                                       float count) {
  // Both ends count and order decides: with [1, 5] before [5, 9], a count of 5 picks the first.
  for (const GameCounterEvent& entry : events)
    if (entry.Holds(count)) return &entry;
  return nullptr;
}

}  // namespace tapline
