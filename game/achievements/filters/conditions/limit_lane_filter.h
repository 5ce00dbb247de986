#pragma once

#include <string>

#include "engine/core/value_type.h"
#include "game/achievements/base_achievement_filter.h"

namespace tapline {

// A play whose presses fell on exactly `limitLane` different lanes, however often each.
class LimitLaneFilter : public BaseAchievementFilter {
 public:
  int limitLane = 0;

  std::string Description() const override;
  bool IsMatch(const IActivityPayload* payload) override;
  FilterProgress Progress() const override { return FilterProgress::Empty(); }

  static void Describe(engine::RecordBuilder<LimitLaneFilter>& r);
};

}  // namespace tapline
