/*
 * Collects only from songs won outside the tutorial; a null or different activity fails the cast
 * and matches nothing.
 */
#include "game/achievements/hidden_achievement.h"

#include "game/achievements/game_activities.h"

namespace tapline {

bool HiddenAchievement::IsMatch(const IGameActivity* activity) {
  const auto* won = dynamic_cast<const FinishedSongActivity*>(activity);
  return won && !IsTutorialPlay(*won) && MatchAndCollect(*won);
}

}  // namespace tapline
