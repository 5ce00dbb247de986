#include "game/achievements/challenge_achievement.h"

#include <memory>

#include "engine/core/log.h"
#include "game/achievements/game_activities.h"
#include "game/achievements/i_progress_filter.h"
#include "game/storage/storage_registry.h"

namespace tapline {

bool ChallengeAchievement::IsMatch(const IGameActivity* activity) {
  return dynamic_cast<const FinishedSongActivity*>(activity) && AskEveryFilter(*activity);
}

std::string ChallengeAchievement::GetContextProgressText(const AchievementContext* context) const {
  std::string text;
  for (const engine::Ref<BaseAchievementFilter>& ref : filters) {
    const auto* progress = dynamic_cast<const IProgressFilter*>(ref.Get());
    if (!progress) continue;
    if (!text.empty()) text += "\n";
    text += "- " + progress->GetContextProgressText(context);
  }
  return text;
}

bool ChallengeAchievement::IsPassed(std::string_view challengeId) const {
  return StorageRegistry::Instance().Challenges().IsPassed(challengeId, id);
}

void ChallengeAchievement::MarkPassedByAds(std::string_view challengeId) const {
  IChallengeStorage& storage = StorageRegistry::Instance().Challenges();
  storage.SetPassed(challengeId, id);
  storage.SetPassedByAds(challengeId, id);
}

}  // namespace tapline
