#pragma once

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/render/sprite.h"
#include "game/achievements/i_achievement.h"

namespace tapline::testing {

// An achievement with set answers, for the screens that only show one; it counts its second-icon reads,
// which fail as they do for an achievement without an avatar filter unless `secondary` is set.
class StubAchievement : public IAchievement {
 public:
  explicit StubAchievement(std::string id)
      : id(std::move(id)), title(this->id + " title"), content(this->id + " text") {}

  std::string Content() const override { return content; }
  const std::vector<engine::Ref<engine::DataAsset>>& Rewards() const override { return rewards; }
  std::string Title() const override { return title; }
  FilterProgress Progress() const override { return FilterProgress(current, target); }
  engine::Result<engine::Sprite*> SecondaryIcon() const override {
    ++secondaryReads;
    if (!secondary) return engine::Error{"Achievement " + id + " doesn't have any avatar achievement filter"};
    return secondary;
  }
  bool Collected() const override { return collected; }
  engine::Sprite* Icon() const override { return icon; }
  bool UseAvatarAchievementFilter() const override { return avatar; }
  const std::string& Id() const override { return id; }
  bool IsMatch(const IGameActivity* /*activity*/) override { return false; }

  std::string id, title, content;
  std::vector<engine::Ref<engine::DataAsset>> rewards;
  int current = 0, target = 0;
  bool collected = false, avatar = false;
  engine::Sprite* icon = nullptr;
  engine::Sprite* secondary = nullptr;
  mutable int secondaryReads = 0;
};

}  // namespace tapline::testing
