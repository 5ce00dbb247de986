#pragma once

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/core/result.h"
#include "game/achievements/filter_progress.h"
#include "game/core/game_activity.h"

namespace engine {
class Sprite;
}

namespace tapline {

// What the collection, the event handler, the notifications and the lists see of an achievement.
class IAchievement {
 public:
  virtual ~IAchievement() = default;
  // The description in the current language, its placeholders filled.
  virtual std::string Content() const = 0;
  // Reward records handed on as they are; the achievement never reads them.
  virtual const std::vector<engine::Ref<engine::DataAsset>>& Rewards() const = 0;
  virtual std::string Title() const = 0;
  virtual FilterProgress Progress() const = 0;
  // An error when the achievement has no avatar filter: callers ask UseAvatarAchievementFilter first.
  virtual engine::Result<engine::Sprite*> SecondaryIcon() const = 0;
  // Read from the achievement storage on every call.
  virtual bool Collected() const = 0;
  virtual engine::Sprite* Icon() const = 0;
  virtual bool UseAvatarAchievementFilter() const = 0;
  virtual const std::string& Id() const = 0;
  // Whether the activity completes the achievement; when it does, it is stored as collected.
  virtual bool IsMatch(const IGameActivity* activity) = 0;
};

}  // namespace tapline
