/*
 * Answers which timed events run at this moment by testing the masters' start and end texts
 * against the clock. The lookups go through Walk, which reads the clock once and offers each
 * matching, active master to a callback. Collecting every event and stopping at the first one
 * differ only in what that callback returns. SetCurrentEvent keeps its find in current_, so that
 * result outlives the call, while the other lookups hand back pointers to the masters themselves.
 */
#include "game/catalogue/events/event_master_lookup.h"

#include "engine/core/log.h"
#include "engine/text/strings.h"
#include "game/core/game_config.h"
#include "game/storage/game_clock.h"

namespace tapline {

std::optional<engine::DateTime> EventMasterLookup::ParseEventTime(std::string_view text) {
  engine::Result<engine::DateTime> parsed = engine::DateTime::ParseExact(text, EVENT_TIME_FORMAT);
  if (!parsed) return std::nullopt;
  return parsed.Value();
}

bool EventMasterLookup::Bound(const EventDataMaster& master, const std::string& text, bool start,
                              engine::DateTime now) const {
  if (text.empty()) return true;
  const std::optional<engine::DateTime> time = ParseEventTime(text);
  // The key joins event id and text, so the same bad text in two events is reported once for each.
  if (!time) {
    // An event whose time cannot be read is never active rather than open-ended.
    if (reported_.insert(master.eventId + '\n' + text).second) {
      engine::Log::Error("event " + engine::Strings::QuoteForMessage(master.eventId) + ": the " +
                         (start ? "start" : "end") + " time " + engine::Strings::QuoteForMessage(text) +
                         " is not " + std::string(EVENT_TIME_FORMAT) + "; the event stays inactive");
    }
    return false;
  }
  // With the start included and the end excluded, two events that meet at 18:00 never overlap: at
  // 18:00 sharp the first is over and the second has begun.
  return start ? *time <= now : now < *time;
}

bool EventMasterLookup::IsActive(const EventDataMaster& master, engine::DateTime now) const {
  return Bound(master, master.startTime, true, now) && Bound(master, master.endTime, false, now);
}

void EventMasterLookup::Walk(const std::function<bool(const EventDataMaster&)>& matches,
                             const std::function<bool(EventDataMaster*)>& take) const {
  if (GameConfig::EVENT_SYSTEM_ENABLE == 0) return;
  const std::vector<engine::Ref<EventDataMaster>>* masters = masters_ ? masters_() : nullptr;
  if (!masters) return;
  const engine::DateTime now = GameClock::ForwardNow();
  for (const engine::Ref<EventDataMaster>& entry : *masters) {
    EventDataMaster* master = entry.Get();
    // `matches` is asked before the times, so the time texts of events nobody looked for are
    // neither parsed nor reported.
    if (master && matches(*master) && IsActive(*master, now) && !take(master)) return;
  }
}

std::vector<EventDataMaster*> EventMasterLookup::GetActiveEvents() const {
  std::vector<EventDataMaster*> active;
  Walk([](const EventDataMaster&) { return true; },
       [&](EventDataMaster* master) {
         active.push_back(master);
         return true;
       });
  return active;
}

EventDataMaster* EventMasterLookup::FindFirst(
    const std::function<bool(const EventDataMaster&)>& matches) const {
  EventDataMaster* found = nullptr;
  Walk(matches, [&](EventDataMaster* master) {
    found = master;
    // False ends the walk, so the earliest match in master order wins.
    return false;
  });
  return found;
}

EventDataMaster* EventMasterLookup::FindActiveEventById(std::string_view eventId) const {
  return FindFirst([&](const EventDataMaster& master) { return master.eventId == eventId; });
}

EventDataMaster* EventMasterLookup::FindActiveEventByType(TimedEventType type) const {
  return FindFirst([&](const EventDataMaster& master) { return master.eventType == type; });
}

void EventMasterLookup::SetCurrentEvent(std::string_view eventId) {
  EventDataMaster* found = FindActiveEventById(eventId);
  if (found && found->eventType == TimedEventType::REGULAR) current_ = engine::Ref<EventDataMaster>(found);
}

std::string EventMasterLookup::GetEventKey(TimedEventType type) {
  return "event_" + engine::EnumToName(type);
}

std::vector<std::string> EventMasterLookup::GetActiveEventWeekIds() const {
  std::vector<std::string> ids;
  for (const EventDataMaster* master : GetActiveEvents())
    for (const EventWeekData& week : master->eventWeeksData) ids.push_back(week.weekId);
  return ids;
}

}  // namespace tapline
