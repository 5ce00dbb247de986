#pragma once

#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "game/catalogue/event_data_master.h"

namespace tapline {

// The lookup of timed events: the current one is the event last set, none before; the known events are
// those added, found by id while their window (the first week's start to the last week's end) holds now.
class EventMasterLookup {
 public:
  void SetCurrentEvent(engine::Ref<EventDataMaster> event) { current_ = event; }
  EventDataMaster* GetCurrentEvent() const { return current_.Get(); }

  void AddEvent(engine::Ref<EventDataMaster> event) { events_.push_back(event); }
  // The known event with this id whose window holds the game clock's now; none while the event system is
  // off, and for an event whose weeks carry no readable dates.
  EventDataMaster* FindActiveEventById(std::string_view eventId) const;

 private:
  engine::Ref<EventDataMaster> current_;
  std::vector<engine::Ref<EventDataMaster>> events_;
};

}  // namespace tapline
