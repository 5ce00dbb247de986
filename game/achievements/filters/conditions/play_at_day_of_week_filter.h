#pragma once

#include <string>

#include "engine/core/value_type.h"
#include "game/achievements/base_achievement_filter.h"

namespace tapline {

// A play that ended on the day (Sunday 0 to Saturday 6) at a whole hour from `fromHour` to `toHour`, both
// included. A range that wraps past midnight (22 to 2) holds no hour.
class PlayAtDayOfWeekFilter : public BaseAchievementFilter {
 public:
  int dayOfWeek = 0;
  float fromHour = 0;
  float toHour = 0;

  std::string Description() const override;
  bool IsMatch(const IActivityPayload* payload) override;
  FilterProgress Progress() const override { return FilterProgress::Empty(); }

  static void Describe(engine::RecordBuilder<PlayAtDayOfWeekFilter>& r);
};

}  // namespace tapline
