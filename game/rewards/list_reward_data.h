#pragma once

#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "game/rewards/reward_data.h"

namespace tapline {

// One ordered reward list, an authored data asset; its owner uses the rewards in this order.
class ListRewardData : public engine::DataAsset {
 public:
  std::vector<engine::Ref<RewardData>> listRewardData;

  static void Describe(engine::RecordBuilder<ListRewardData>& r);
};

}  // namespace tapline
