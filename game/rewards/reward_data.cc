#include "game/rewards/reward_data.h"

#include "game/core/game_config.h"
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
  if (GameConfig::SETTING_LANGUAGE_ENABLE == 0) return description;
  const int language = SettingsStore::CurrentLanguage();
  // An entry is used even when empty: an authored blank stays blank.
  if (language >= 0 && static_cast<size_t>(language) < descriptions.size()) return descriptions[language];
  return description;
}

}  // namespace tapline
