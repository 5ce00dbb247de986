#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "game/rewards/reward_type.h"

namespace tapline {

// One granted thing waiting for its popup. `rewardType` is the kind of the reward that granted it (a
// background reward carried out as custom music keeps its own kind) and picks the popup's form.
struct RewardPopupInfo {
  RewardType rewardType = RewardType::UNLOCK_SONG_FREE_PLAY;
  engine::Ref<engine::Sprite> icon;
  std::string message;
  std::string numText;
  std::string guideText;

  // The sentence form (unlocked backgrounds, custom music and weeks) rather than the icon form.
  bool IsMessageForm() const {
    return rewardType == RewardType::UNLOCK_BACKGROUND || rewardType == RewardType::UNLOCK_MUSIC_SONG ||
           rewardType == RewardType::UNLOCK_WEEK;
  }
  // Only coins and items show their amount and guide lines.
  bool ShowsAmount() const {
    return rewardType == RewardType::GET_COIN || rewardType == RewardType::GET_ITEM;
  }
};

}  // namespace tapline
