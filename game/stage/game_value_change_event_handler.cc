/*
 * Maps a float to the first listed range that holds it and fires that range's trigger. The base
 * report fires each time, while RaiseOnEntry compares the ranges of the old and new values; both
 * paths leave the new value in lastValue.
 */
#include "game/stage/game_value_change_event_handler.h"

namespace tapline {

void GameValueChangeEventData::Describe(engine::RecordBuilder<GameValueChangeEventData>& record) {
  record.Field("min", &GameValueChangeEventData::min)
      .Field("max", &GameValueChangeEventData::max)
      .Field("trigger", &GameValueChangeEventData::trigger);
}

void GameValueChangeEventHandler::Describe(engine::TypeBuilder<GameValueChangeEventHandler>& type) {
  type.Field("listEvents", &GameValueChangeEventHandler::listEvents)
      .Operation<float>("OnGameValueChange", &GameValueChangeEventHandler::OnGameValueChange);
}

void GameValueChangeEventHandler::TriggerEvent() {
  if (GameValueChangeEventData* range = RangeOf(lastValue)) range->trigger.Invoke();
}

void GameValueChangeEventHandler::OnGameValueChange(float value) {
  // Stored first because TriggerEvent takes its range from lastValue.
  lastValue = value;
  TriggerEvent();
}

void GameValueChangeEventHandler::RaiseOnEntry(float value) {
  GameValueChangeEventData* before = RangeOf(lastValue);
  GameValueChangeEventData* after = RangeOf(value);
  // Ranges are compared by address: with [0, 0.5) and [0.5, 1), going from 0.4 to 0.5 fires the
  // second, and 0.7 after that fires nothing.
  if (after && after != before) after->trigger.Invoke();
  lastValue = value;
}

GameValueChangeEventData* GameValueChangeEventHandler::RangeOf(float value) {
  for (GameValueChangeEventData& range : listEvents)
    if (range.Holds(value)) return &range;
  return nullptr;
}

}  // namespace tapline
