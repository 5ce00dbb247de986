/*
 * Finds a known event by id, provided its weeks' dates put it in progress at the game clock's
 * time.
 */
#include "game/catalogue/event_master_lookup.h"

#include <optional>

#include "engine/text/date_time.h"
#include "game/core/game_config.h"
#include "game/storage/game_clock.h"

namespace tapline {
namespace {

// Spans the earliest readable start to the latest readable end, in whatever order the weeks stand.
// Weeks of days 1 to 5 and 8 to 12 give 1 to 12, so day 6 counts as running. The start is included
// and the end is not.
bool IsRunning(const EventDataMaster& event, engine::DateTime now) {
  std::optional<engine::DateTime> start, end;
  for (const EventWeekData& week : event.eventWeeksData) {
    const engine::Result<engine::DateTime> from = engine::DateTime::Parse(week.startTime);
    const engine::Result<engine::DateTime> to = engine::DateTime::Parse(week.endTime);
    if (from && (!start || from.Value() < *start)) start = from.Value();
    if (to && (!end || *end < to.Value())) end = to.Value();
  }
  return start && end && !(now < *start) && now < *end;
}

}  // namespace

EventDataMaster* EventMasterLookup::FindActiveEventById(std::string_view eventId) const {
  if (GameConfig::EVENT_SYSTEM_ENABLE == 0) return nullptr;
  const engine::DateTime now = GameClock::Now();
  for (const engine::Ref<EventDataMaster>& known : events_)
    if (EventDataMaster* event = known.Get(); event && event->eventId == eventId && IsRunning(*event, now))
      return event;
  return nullptr;
}

}  // namespace tapline
