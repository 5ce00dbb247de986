/*
 * Registers the members of the event records under fixed names, so that a record builder can reach
 * them by name. An EventData carries the other two as lists, its rewards and its week settings.
 * The name texts stand apart from the members, so renaming a member does not change them.
 */
#include "game/catalogue/event_data.h"

namespace tapline {

void EventReward::Describe(engine::RecordBuilder<EventReward>& r) {
  r.Field("weekIndex", &EventReward::weekIndex)
      .Field("rewardType", &EventReward::rewardType)
      .Field("rewardId", &EventReward::rewardId)
      .Field("rewardName", &EventReward::rewardName)
      .Field("rewardIcon", &EventReward::rewardIcon)
      .Field("number", &EventReward::number);
}

void EventWeekSetting::Describe(engine::RecordBuilder<EventWeekSetting>& r) {
  r.Field("index", &EventWeekSetting::index)
      .Field("weekName", &EventWeekSetting::weekName)
      .Field("hardMode", &EventWeekSetting::hardMode);
}

void EventData::Describe(engine::RecordBuilder<EventData>& r) {
  r.Field("eventId", &EventData::eventId)
      .Field("eventName", &EventData::eventName)
      .Field("listEventReward", &EventData::listEventReward)
      .Field("listWeekSetting", &EventData::listWeekSetting);
}

}  // namespace tapline
