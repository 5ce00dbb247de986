#pragma once

#include <string>
#include <utility>

#include "engine/core/data_asset.h"
#include "game/achievements/filter_progress.h"
#include "game/achievements/i_achievement_filter.h"
#include "game/core/game_activity.h"

namespace tapline {

class MatchRecorder;

// One condition of an achievement, an authored data asset. The owning achievement writes its id into the
// filter before every `IsMatch` and every `Progress`; filters that count per achievement key their counts
// by it. A filter answers false, never fails, for a missing payload or one of a kind it does not judge.
class BaseAchievementFilter : public engine::DataAsset, public IAchievementFilter {
 public:
  // True exactly when the filter is an `IAvatarFilter`, unless a kind says otherwise.
  virtual bool IsAvatarAchievementFilter() const;
  // One line telling the player the condition, in the current language.
  virtual std::string Description() const = 0;
  bool IsMatch(const IActivityPayload* payload) override = 0;
  FilterProgress Progress() const override = 0;

  void SetAchievementId(std::string id) { achievementId = std::move(id); }

 protected:
  BaseAchievementFilter() = default;
  BaseAchievementFilter(const BaseAchievementFilter&) = default;

  // The play a filter that judges plays may read: only a finished play's context carries one. Null for a
  // missing payload, any other kind (even one holding a record) and a context without a record.
  static const MatchRecorder* FinishedPlay(const IActivityPayload* payload);

  // Not authored: the achievement that asked last.
  std::string achievementId;
};

}  // namespace tapline
