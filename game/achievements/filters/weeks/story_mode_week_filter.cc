/*
 * Decides whether a play completes a story week, using a set of songs kept in the achievement
 * storage between plays. IsMatch is not a plain query: it can change that set even when it returns
 * false. The description, icon and keywords are delegated to the week filter, with a fallback for
 * each when it is null. Filters built by Unlock carry their own week and miss parts.
 */
#include "game/achievements/filters/weeks/story_mode_week_filter.h"

#include <vector>

#include "engine/text/text_format.h"
#include "game/achievements/filters/match_recorder.h"
#include "game/catalogue/level_controller.h"
#include "game/core/text_translation.h"
#include "game/storage/storage_registry.h"

namespace tapline {

std::string StoryModeWeekFilter::Description() const {
  const tapline::WeekFilter* week = weekFilter.Get();
  return engine::TextFormat::Format(TextTranslation::Translate("{0} and unlock it in the Story Mode"),
                                    week ? week->Description() : std::string());
}

bool StoryModeWeekFilter::IsMatch(const IActivityPayload* payload) {
  const MatchRecorder* play = FinishedPlay(payload);
  // Tried weeks and other game modes leave before the storage is touched, so they neither add nor
  // remove a song.
  if (!play || play->GetGameMode() != GameMode::StoryMode || play->isTryWeek) return false;
  tapline::WeekFilter* week = weekFilter.Get();
  MissFilter* miss = missFilter.Get();
  // The week is checked before the miss limit; otherwise a play of some other week could alter the
  // stored songs.
  if (!week || !miss || !week->IsMatch(payload)) return false;
  IAchievementStorage& storage = StorageRegistry::Instance().Achievements();
  if (!miss->IsMatch(payload)) {
    // A later play outside the limit undoes an earlier good one, so the song has to be played
    // within the limit again.
    storage.RemoveNoMissedSong(achievementId, play->week, play->songId);
    return false;
  }
  // The song is stored before the clear check because the plays leading up to the clearing one
  // count too. In a week of three songs the first two plays store their song and return false
  // below; the third, which clears the week, finds 3 == 3. Had the second song broken the limit,
  // the count would be 2 and the clearing play would not match.
  const std::vector<std::string> played = storage.AddNoMissedSong(achievementId, play->week, play->songId);
  if (!play->isClearWeek) return false;
  const LevelController* level = LevelController::ins.Get();
  return level && played.size() == level->GetWeekSong(play->week).size();
}

engine::Sprite* StoryModeWeekFilter::Icon() const {
  const tapline::WeekFilter* week = weekFilter.Get();
  return week ? week->Icon() : nullptr;
}

std::string StoryModeWeekFilter::ReplaceKeywords(const std::string& text) const {
  const tapline::WeekFilter* week = weekFilter.Get();
  return week ? week->ReplaceKeywords(text) : text;
}

std::shared_ptr<StoryModeWeekFilter> StoryModeWeekFilter::Unlock(std::unique_ptr<tapline::WeekFilter> week) {
  auto filter = std::make_shared<StoryModeWeekFilter>();
  // The own pointers are filled first and the refs then aim at what they hold, which keeps both
  // parts alive as long as the filter. `week` is null after the move, so the ref is taken from
  // ownWeek_.
  filter->ownWeek_ = std::move(week);
  filter->ownMiss_ = MissFilter::UnlimitMissFilter();
  filter->weekFilter = filter->ownWeek_.get();
  filter->missFilter = filter->ownMiss_.get();
  return filter;
}

std::shared_ptr<StoryModeWeekFilter> StoryModeWeekFilter::UnlockChallengeModeFilter() {
  return Unlock(tapline::WeekFilter::ChallengeWeekFilter());
}
std::shared_ptr<StoryModeWeekFilter> StoryModeWeekFilter::UnlockShottingModeFilter() {
  return Unlock(tapline::WeekFilter::ShootingWeekFilter());
}
std::shared_ptr<StoryModeWeekFilter> StoryModeWeekFilter::UnlockRiduzIvuModeFilter() {
  return Unlock(tapline::WeekFilter::RiduzIvuWeekFilter());
}
std::shared_ptr<StoryModeWeekFilter> StoryModeWeekFilter::UnlockNoteUpModeFilter() {
  return Unlock(tapline::WeekFilter::NoteUpWeekFilter());
}
std::shared_ptr<StoryModeWeekFilter> StoryModeWeekFilter::UnlockTwoMarlixFilter() {
  return Unlock(tapline::WeekFilter::TwoMarlixWeekFilter());
}

void StoryModeWeekFilter::Describe(engine::RecordBuilder<StoryModeWeekFilter>& r) {
  r.Field("weekFilter", &StoryModeWeekFilter::weekFilter)
      .Field("missFilter", &StoryModeWeekFilter::missFilter);
}

}  // namespace tapline
