#pragma once

#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"

namespace tapline {

// Where the rewards of newly collected achievements go; the reward system, above this floor, takes them.
class IAchievementRewardSink {
 public:
  virtual ~IAchievementRewardSink() = default;
  // The rewards of one evaluation, in achievement order then reward order. An empty list still arrives:
  // the taker drops what an earlier batch left unseen.
  virtual void ReceiveAchievementRewards(const std::vector<engine::Ref<engine::DataAsset>>& rewards) = 0;
};

}  // namespace tapline
