/*
 * Matches plays of one story week and fills texts and icons from that week's songs. WeekSongs is
 * the single lookup by number or id, and the other methods take the first song it returns as the
 * week's representative. It asks the LevelController afresh each time, so results follow the
 * current song list, and an absent controller reads as a week without songs.
 */
#include "game/achievements/filters/weeks/week_filter.h"

#include <algorithm>

#include "engine/render/sprite.h"
#include "engine/text/strings.h"
#include "engine/text/text_format.h"
#include "game/achievements/filters/match_recorder.h"
#include "game/catalogue/level_controller.h"
#include "game/core/common_util.h"
#include "game/core/game_config.h"
#include "game/core/text_translation.h"

namespace tapline {

// A week set by number is returned as it stands, even if the list has no songs for it; only the id
// form needs a lookup.
int WeekFilter::Week() const {
  if (!useWeekId) return week;
  const std::vector<SongPtr> songs = WeekSongs();
  return songs.empty() ? 0 : songs.front()->week;
}

std::vector<SongPtr> WeekFilter::WeekSongs() const {
  const LevelController* level = LevelController::ins.Get();
  if (!level) return {};
  return useWeekId ? level->GetWeekSong(std::string_view(weekId)) : level->GetWeekSong(week);
}

std::string WeekFilter::Description() const {
  std::string shown = weekId;
  // The ordinal has no form below 1.
  if (!useWeekId) shown = week >= 1 ? CommonUtil::ToOrdinal(week).Value() : std::to_string(week);
  return engine::TextFormat::Format(TextTranslation::Translate("Play at {0} week"), shown);
}

bool WeekFilter::IsMatch(const IActivityPayload* payload) {
  const std::vector<SongPtr> songs = WeekSongs();
  // This makes a week missing from the song list fail even when the play carries the same number
  // or id.
  if (songs.empty()) return false;
  const MatchRecorder* play = FinishedPlay(payload);
  if (!play) return false;
  // Only the field chosen by `useWeekId` is compared; the other may hold any value.
  return useWeekId ? play->weekId == weekId : play->week == week;
}

engine::Sprite* WeekFilter::Icon() const {
  const std::vector<SongPtr> songs = WeekSongs();
  return songs.empty() ? nullptr : songs.front()->opCharacterIcon.Get();
}

std::string WeekFilter::ReplaceKeywords(const std::string& text) const {
  const std::vector<SongPtr> songs = WeekSongs();
  if (songs.empty()) return text;
  const Song& first = *songs.front();
  // The singer is filled in first, so a "~week~" inside a singer's name would be replaced as well.
  // The number comes from the song and not from `week`, which makes it right for weeks named by id
  // too.
  return engine::Strings::Replace(engine::Strings::Replace(text, "~singer~", first.singer), "~week~",
                                  std::to_string(first.week));
}

std::unique_ptr<WeekFilter> WeekFilter::UnlockWeek(int configuredWeek) {
  auto filter = std::make_unique<WeekFilter>();
  const LevelController* level = LevelController::ins.Get();
  // The cap is taken once, at creation, and does not follow later changes of the list. A
  // configured week 7 with a last week of 5 becomes 5; without a LevelController the cap is 0, so
  // 7 becomes 0.
  filter->week = std::min(configuredWeek, level ? level->GetMaxWeek() : 0);
  return filter;
}

std::unique_ptr<WeekFilter> WeekFilter::ChallengeWeekFilter() {
  return UnlockWeek(GameConfig::CHALLENGE_UNLOCK_WEEK);
}
std::unique_ptr<WeekFilter> WeekFilter::ShootingWeekFilter() {
  return UnlockWeek(GameConfig::SHOTTING_GAME_MODE_UNLOCK_WEEK);
}
std::unique_ptr<WeekFilter> WeekFilter::RiduzIvuWeekFilter() {
  return UnlockWeek(GameConfig::RIDUZ_IVU_MODE_UNLOCK_WEEK);
}
std::unique_ptr<WeekFilter> WeekFilter::NoteUpWeekFilter() {
  return UnlockWeek(GameConfig::NODE_UP_MODE_UNLOCK_WEEk);
}
std::unique_ptr<WeekFilter> WeekFilter::TwoMarlixWeekFilter() {
  return UnlockWeek(GameConfig::TWO_MARLIX_MODE_UNLOCK_WEEK);
}

void WeekFilter::Describe(engine::RecordBuilder<WeekFilter>& r) {
  r.Field("week", &WeekFilter::week)
      .Field("weekId", &WeekFilter::weekId)
      .Field("useWeekId", &WeekFilter::useWeekId);
}

}  // namespace tapline
