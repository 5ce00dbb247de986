#pragma once

#include "game/achievements/filter_progress.h"
#include "game/core/game_activity.h"

namespace tapline {

// What every achievement filter answers.
class IAchievementFilter {
 public:
  virtual ~IAchievementFilter() = default;
  // Whether the condition holds for `payload`, which may be null (an activity without one).
  virtual bool IsMatch(const IActivityPayload* payload) = 0;
  // A new value on every read.
  virtual FilterProgress Progress() const = 0;
};

}  // namespace tapline
