/*
 * Passes only finished games on to MatchAndCollect; the cast gives null for a null activity or one
 * of another type, which counts as no match.
 */
#include "game/achievements/lost_game_achievement.h"

#include "game/achievements/game_activities.h"

namespace tapline {

bool LostGameAchievement::IsMatch(const IGameActivity* activity) {
  const auto* lost = dynamic_cast<const GameFinishedActivity*>(activity);
  return lost && MatchAndCollect(*lost);
}

void LostGameAchievement::Describe(engine::RecordBuilder<LostGameAchievement>& r) {
  r.Inherit<BaseAchievement>().Field("show", &LostGameAchievement::show);
}

}  // namespace tapline
