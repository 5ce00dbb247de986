#pragma once

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/render/sprite.h"
#include "game/rewards/reward_type.h"

namespace tapline {

// The read-only view of a reward that the dispatcher works on.
class IReward {
 public:
  virtual ~IReward() = default;
  virtual const std::string& Id() const = 0;
  virtual RewardType Type() const = 0;
  virtual int Num() const = 0;
  virtual const std::string& Title() const = 0;
  // The text in the current language, else the default text.
  virtual std::string Description() const = 0;
  // The one piece (or item) a reward names; empty when it names none.
  virtual const std::string& SpecialRewardId() const = 0;
  virtual engine::Sprite* Icon() const = 0;
};

// One reward, an authored data asset never written at run time. `num` is coins, items or the most pieces
// to unlock; `descriptions` holds one text per language index of GameConfig::LANGUAGES_CODE.
class RewardData : public engine::DataAsset, public IReward {
 public:
  std::string id;
  RewardType rewardType = RewardType::UNLOCK_SONG_FREE_PLAY;
  int num = 0;
  std::string title;
  std::string description;
  std::vector<std::string> descriptions;
  std::string specialRewardId;
  engine::Ref<engine::Sprite> icon;

  RewardData() = default;
  RewardData(const RewardData&) = default;
  RewardData(std::string id, RewardType rewardType, int num)
      : id(std::move(id)), rewardType(rewardType), num(num) {}

  static void Describe(engine::RecordBuilder<RewardData>& r);

  const std::string& Id() const override { return id; }
  RewardType Type() const override { return rewardType; }
  int Num() const override { return num; }
  const std::string& Title() const override { return title; }
  std::string Description() const override;
  const std::string& SpecialRewardId() const override { return specialRewardId; }
  engine::Sprite* Icon() const override { return icon.Get(); }
};

}  // namespace tapline
