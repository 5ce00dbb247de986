#pragma once

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "game/achievements/base_achievement_filter.h"

namespace tapline {

// An achievement record: its id and the conditions a play must meet.
class BaseAchievement : public engine::DataAsset {
 public:
  std::string id;
  std::vector<engine::Ref<BaseAchievementFilter>> filters;
};

}  // namespace tapline
