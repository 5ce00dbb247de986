/*
 * Lists the fields of the week and mod records for the engine's record builder. Each name is a
 * string paired with a member pointer, so renaming a member leaves the record's name as it is, and
 * a new member takes part only once it is listed here.
 */
#include "game/catalogue/week_info.h"

namespace tapline {

void WeekInfo::Describe(engine::RecordBuilder<WeekInfo>& r) {
  r.Field("week", &WeekInfo::week)
      .Field("weekId", &WeekInfo::weekId)
      .Field("weekName", &WeekInfo::weekName)
      .Field("modId", &WeekInfo::modId)
      .Field("modName", &WeekInfo::modName)
      .Field("iconMyPlayer", &WeekInfo::iconMyPlayer)
      .Field("iconOP", &WeekInfo::iconOP)
      .Field("canExpand", &WeekInfo::canExpand)
      .Field("isExpand", &WeekInfo::isExpand)
      .Field("isMainWeek", &WeekInfo::isMainWeek);
}

// Weeks are linked by id text; nothing here checks that an id names an existing week.
void WeekRelationship::Describe(engine::RecordBuilder<WeekRelationship>& r) {
  r.Field("weekId", &WeekRelationship::weekId)
      .Field("nextWeeksId", &WeekRelationship::nextWeeksId)
      .Field("previousWeeksId", &WeekRelationship::previousWeeksId)
      .Field("nextWeeksIdCanUnlock", &WeekRelationship::nextWeeksIdCanUnlock);
}

void ModInfo::Describe(engine::RecordBuilder<ModInfo>& r) {
  r.Field("modId", &ModInfo::modId)
      .Field("modName", &ModInfo::modName)
      .Field("icon", &ModInfo::icon)
      .Field("tags", &ModInfo::tags)
      .Field("listWeekId", &ModInfo::listWeekId);
}

}  // namespace tapline
