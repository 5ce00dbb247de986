/*
 * Judges a finished song against a challenge step and reports how a running play stands. The
 * verdict comes from the inherited walk over all filters, while the broken state and the progress
 * texts come only from those filters that are also progress filters. Matching stores nothing: the
 * caller records a pass through one of the two mark methods, which write to the challenge storage
 * under the challenge id and the step's id.
 */
#include "game/achievements/challenge_achievement.h"

#include <memory>

#include "engine/core/log.h"
#include "game/achievements/filters/combinators/join_texts.h"
#include "game/achievements/filters_of_kind.h"
#include "game/achievements/game_activities.h"
#include "game/achievements/i_progress_filter.h"
#include "game/storage/storage_registry.h"

namespace tapline {

std::string ChallengeAchievement::SongId() const {
  const SongFilter* filter = songFilter.Get();
  const SongPtr song = filter ? filter->TargetSong() : nullptr;
  if (!song) {
    engine::Log::Error("Challenge step " + id + " names no song of the list");
    return {};
  }
  return song->id;
}

std::vector<GameMode> ChallengeAchievement::GameModes() const {
  if (gameModes.empty()) return {GameMode::FreePlay};
  return gameModes;
}

std::string ChallengeAchievement::Description() const {
  // Missing filters are dropped before joining, so they leave no blank line between the
  // descriptions.
  std::vector<const BaseAchievementFilter*> present;
  for (const engine::Ref<BaseAchievementFilter>& ref : filters)
    if (const BaseAchievementFilter* filter = ref.Get()) present.push_back(filter);
  return JoinTexts(present, "\n", [](const BaseAchievementFilter* filter) { return filter->Description(); });
}

std::vector<const IKeywordFilter*> ChallengeAchievement::KeyworkFilters() const {
  std::vector<const IKeywordFilter*> keywords = BaseAchievement::KeyworkFilters();
  // The song filter goes last, so the step's own filters get the first chance at a placeholder.
  if (const SongFilter* song = songFilter.Get()) keywords.push_back(song);
  return keywords;
}

bool ChallengeAchievement::IsMatch(const IGameActivity* activity) {
  // The cast gives null for a null activity as well as for another kind, and && then keeps
  // `*activity` from being evaluated.
  return dynamic_cast<const FinishedSongActivity*>(activity) && AskEveryFilter(*activity);
}

bool ChallengeAchievement::IsBroken(const MatchRecorder& matchRecorder) const {
  for (const IProgressFilter* progress : FiltersOfKind<IProgressFilter>(filters))
    if (progress->IsBroken(matchRecorder)) return true;
  return false;
}

std::string ChallengeAchievement::GetProgressText(const MatchRecorder& matchRecorder) const {
  return JoinTexts(FiltersOfKind<IProgressFilter>(filters), "\n",
                   [&](const IProgressFilter* progress) { return progress->GetProgressText(matchRecorder); });
}

std::string ChallengeAchievement::GetContextProgressText(const AchievementContext* context) const {
  return JoinTexts(FiltersOfKind<IProgressFilter>(filters), "\n", [&](const IProgressFilter* progress) {
    // The dash is added once per filter, so a filter whose text spans several lines has it on the
    // first line only.
    return "- " + progress->GetContextProgressText(context);
  });
}

bool ChallengeAchievement::IsPassed(std::string_view challengeId) const {
  return StorageRegistry::Instance().Challenges().IsPassed(challengeId, id);
}

bool ChallengeAchievement::IsPassedByAds(std::string_view challengeId) const {
  return StorageRegistry::Instance().Challenges().IsPassedByAds(challengeId, id);
}

void ChallengeAchievement::MarkPassed(std::string_view challengeId) const {
  IChallengeStorage& storage = StorageRegistry::Instance().Challenges();
  storage.SetPassed(challengeId, id);
  // Clearing the ad mark makes a pass earned by playing replace an earlier one by ad; without it
  // `IsPassedByAds` would go on reporting the old mark.
  storage.ClearPassedByAds(challengeId, id);
}

void ChallengeAchievement::MarkPassedByAds(std::string_view challengeId) const {
  IChallengeStorage& storage = StorageRegistry::Instance().Challenges();
  storage.SetPassed(challengeId, id);
  storage.SetPassedByAds(challengeId, id);
}

void ChallengeAchievement::Describe(engine::RecordBuilder<ChallengeAchievement>& r) {
  r.Inherit<BaseAchievement>()
      .Field("songFilter", &ChallengeAchievement::songFilter)
      .Field("difficultMode", &ChallengeAchievement::difficultMode)
      .Field("gameModes", &ChallengeAchievement::gameModes);
}

}  // namespace tapline
