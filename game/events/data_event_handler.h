#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/data/event_list.h"

namespace tapline {

// One in-song event of the stage: due at startTime (song seconds), fired once.
struct NoteEventData {
  std::string name;
  float startTime = 0;
  bool isTriggered = false;
};

// What the developer tools pass over.
struct TestGameConfig {
  // Events of these names are never the next event to skip to.
  std::vector<std::string> skipEventNames;
  // Seconds the skip to the next event stops before it.
  float timeOffsetEventSkip = 0;
};

// The song's in-song events. Optional: looked up through `ins`.
class DataEventHandler : public engine::Component {
 public:
  inline static engine::Ref<DataEventHandler> ins;

  std::vector<NoteEventData> events;
  TestGameConfig testGameConfig;
  // Raised with each event's name as it fires.
  engine::EventList<std::string> onEvent;

  void Awake() override { ins = this; }
  // Fires every unfired event due at `time`.
  void TriggerEvent(float time);
  // The first unfired event not named in the skip list; null when none is left.
  const NoteEventData* GetNextEvent() const;
};

}  // namespace tapline
