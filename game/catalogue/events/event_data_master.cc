/*
 * Gives each field of a timed event and of its weeks the name it is described under to the
 * engine's record builder; the master lists its weeks as one field, and each week carries its own
 * difficulty and rewards.
 */
#include "game/catalogue/events/event_data_master.h"

namespace tapline {

void EventWeekData::Describe(engine::RecordBuilder<EventWeekData>& r) {
  r.Field("weekId", &EventWeekData::weekId)
      .Field("weekName", &EventWeekData::weekName)
      .Field("gameDifficultMode", &EventWeekData::gameDifficultMode)
      .Field("rewards", &EventWeekData::rewards);
}

void EventDataMaster::Describe(engine::RecordBuilder<EventDataMaster>& r) {
  r.Field("eventId", &EventDataMaster::eventId)
      .Field("eventName", &EventDataMaster::eventName)
      .Field("eventDescription", &EventDataMaster::eventDescription)
      .Field("eventType", &EventDataMaster::eventType)
      .Field("eventWeeksData", &EventDataMaster::eventWeeksData)
      .Field("startTime", &EventDataMaster::startTime)
      .Field("endTime", &EventDataMaster::endTime);
}

}  // namespace tapline
