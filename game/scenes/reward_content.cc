#include "game/scenes/reward_content.h"

#include "engine/data/data_assets.h"
#include "game/rewards/list_reward_data.h"
#include "game/rewards/reward_data.h"

namespace tapline {

void RegisterRewardContent() {
  engine::DataAssets::RegisterType<RewardData>();
  engine::DataAssets::RegisterType<ListRewardData>();
}

}  // namespace tapline
