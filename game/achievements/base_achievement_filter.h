#pragma once

#include <string>

#include "engine/core/data_asset.h"
#include "game/core/game_activity.h"

namespace tapline {

// One condition of an achievement, judged on the payload an activity hands to the filters.
class BaseAchievementFilter : public engine::DataAsset {
 public:
  // The achievement the filter is judged for; a counting filter keeps its count under it.
  std::string achievementId;

  // `payload` may be null (an activity without one).
  virtual bool IsMatch(const IActivityPayload* payload) = 0;
};

}  // namespace tapline
