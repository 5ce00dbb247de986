/*
 * Names the authored fields of a reward for the record description and picks its text by language.
 */
#include "game/rewards/reward_data.h"

#include "game/core/settings_store.h"

namespace tapline {

void RewardData::Describe(engine::RecordBuilder<RewardData>& r) {
  r.Field("id", &RewardData::id)
      .Field("rewardType", &RewardData::rewardType)
      .Field("num", &RewardData::num)
      .Field("title", &RewardData::title)
      .Field("description", &RewardData::description)
      .Field("descriptions", &RewardData::descriptions)
      .Field("specialRewardId", &RewardData::specialRewardId)
      .Field("icon", &RewardData::icon);
}

std::string RewardData::Description() const {
  // Resolved on each call and not cached here, so a later call can follow a changed language.
  return SettingsStore::TextInCurrentLanguage(description, descriptions);
}

}  // namespace tapline
