/*
 * Registers the members of a timed event and of its weeks under fixed names for the record
 * builder; the event holds its weeks as a list.
 */
#include "game/catalogue/event_data_master.h"

namespace tapline {

// The start and end times are registered as the texts they are; reading them as dates is left to
// the event lookup.
void EventWeekData::Describe(engine::RecordBuilder<EventWeekData>& r) {
  r.Field("weekId", &EventWeekData::weekId)
      .Field("weekName", &EventWeekData::weekName)
      .Field("gameDifficultMode", &EventWeekData::gameDifficultMode)
      .Field("rewards", &EventWeekData::rewards)
      .Field("startTime", &EventWeekData::startTime)
      .Field("endTime", &EventWeekData::endTime);
}

void EventDataMaster::Describe(engine::RecordBuilder<EventDataMaster>& r) {
  r.Field("eventId", &EventDataMaster::eventId)
      .Field("eventName", &EventDataMaster::eventName)
      .Field("eventDescription", &EventDataMaster::eventDescription)
      .Field("eventType", &EventDataMaster::eventType)
      .Field("eventWeeksData", &EventDataMaster::eventWeeksData);
}

}  // namespace tapline
