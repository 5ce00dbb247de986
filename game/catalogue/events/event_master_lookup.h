#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/text/date_time.h"
#include "game/catalogue/events/event_data_master.h"

namespace tapline {

// Decides which timed events are active now. It keeps no list: each call reads the masters and the forward
// game clock afresh (one `now` per call), and while the event system switch is 0 nothing is active and
// nothing is read.
class EventMasterLookup {
 public:
  static constexpr std::string_view EVENT_TIME_FORMAT = engine::DateTime::kGameTime12HourPattern;
  using MasterSource = std::function<const std::vector<engine::Ref<EventDataMaster>>*()>;

  // `masters` gives the loaded song data's event masters, or null while there is none.
  explicit EventMasterLookup(MasterSource masters) : masters_(std::move(masters)) {}

  // The event the week-event screen opens with; none until SetCurrentEvent finds one, never cleared.
  EventDataMaster* currentEvent() const { return current_.Get(); }

  std::vector<EventDataMaster*> GetActiveEvents() const;
  EventDataMaster* FindActiveEventById(std::string_view eventId) const;
  EventDataMaster* FindActiveEventByType(TimedEventType type) const;
  // Only an active REGULAR event replaces the current one.
  void SetCurrentEvent(std::string_view eventId);
  // "event_" and the type's name (its number when unnamed).
  static std::string GetEventKey(TimedEventType type);
  // The week ids of every active event in order; repeats stay.
  std::vector<std::string> GetActiveEventWeekIds() const;

  // The time in EVENT_TIME_FORMAT, or none for text that does not match it exactly.
  static std::optional<engine::DateTime> ParseEventTime(std::string_view text);

 private:
  // Walks the masters once against one `now`, handing each active one that `matches` to `take` until it
  // returns false.
  void Walk(const std::function<bool(const EventDataMaster&)>& matches,
            const std::function<bool(EventDataMaster*)>& take) const;
  EventDataMaster* FindFirst(const std::function<bool(const EventDataMaster&)>& matches) const;
  bool IsActive(const EventDataMaster& master, engine::DateTime now) const;
  bool Bound(const EventDataMaster& master, const std::string& text, bool start, engine::DateTime now) const;

  MasterSource masters_;
  engine::Ref<EventDataMaster> current_;
  // Unreadable times already reported, so a lookup asked every frame logs each once.
  mutable std::set<std::string> reported_;
};

}  // namespace tapline
