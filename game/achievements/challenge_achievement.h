#pragma once

#include <string>
#include <string_view>

#include "game/achievements/achievement_context.h"
#include "game/achievements/base_achievement.h"
#include "game/core/game_activity.h"

namespace tapline {

// One step of a challenge: an achievement whose filters one won play must all meet. Its pass is kept in
// the challenge storage per challenge and step, never in the achievement storage.
class ChallengeAchievement : public BaseAchievement {
 public:
  // A finished song that meets every filter. Each filter is asked with a payload of its own, also after
  // one has failed (counting filters must see every play); no filters pass any finished song. The song,
  // modes and difficulty of the step take no part.
  bool IsMatch(const IGameActivity* activity) override;
  // Steps are always listed.
  bool Show() const override { return true; }
  // "- " and the text of each progress filter, one line each; "" without progress filters.
  std::string GetContextProgressText(const AchievementContext* context) const;
  bool IsPassed(std::string_view challengeId) const;
  // Passed, and by an ad.
  void MarkPassedByAds(std::string_view challengeId) const;
};

}  // namespace tapline
