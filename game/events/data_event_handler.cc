#include "game/events/data_event_handler.h"

#include <algorithm>

namespace tapline {

void DataEventHandler::TriggerEvent(float time) {
  for (NoteEventData& event : events) {
    if (event.isTriggered || event.startTime > time) continue;
    event.isTriggered = true;
    onEvent.Invoke(event.name);
  }
}

const NoteEventData* DataEventHandler::GetNextEvent() const {
  const std::vector<std::string>& skipped = testGameConfig.skipEventNames;
  for (const NoteEventData& event : events)
    if (!event.isTriggered && std::find(skipped.begin(), skipped.end(), event.name) == skipped.end())
      return &event;
  return nullptr;
}

}  // namespace tapline
