#pragma once

#include "engine/core/object.h"
#include "game/catalogue/event_data_master.h"

namespace tapline {

// The lookup of timed events: the current one is the event last set, none before.
class EventMasterLookup {
 public:
  void SetCurrentEvent(engine::Ref<EventDataMaster> event) { current_ = event; }
  EventDataMaster* GetCurrentEvent() const { return current_.Get(); }

 private:
  engine::Ref<EventDataMaster> current_;
};

}  // namespace tapline
