#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/value_type.h"
#include "game/achievements/base_achievement_filter.h"
#include "game/achievements/i_avatar_filter.h"
#include "game/achievements/i_keyword_filter.h"
#include "game/catalogue/song.h"

namespace tapline {

// A play of a song of one story week, named by number or, with `useWeekId`, by week id. The week's songs
// come from the current song list on every call, so a week without songs there matches nothing.
class WeekFilter : public BaseAchievementFilter, public IAvatarFilter, public IKeywordFilter {
 public:
  int week = 0;
  std::string weekId;
  bool useWeekId = false;

  // By id: the week number of the first song with the id, 0 when none has it.
  int Week() const;
  bool UseWeekId() const { return useWeekId; }
  std::vector<SongPtr> WeekSongs() const;

  // "Play at {0} week" with the week id or the ordinal week ("3rd"); a week below 1 shows its plain number.
  std::string Description() const override;
  bool IsMatch(const IActivityPayload* payload) override;
  FilterProgress Progress() const override { return FilterProgress::Empty(); }
  // The first song's opponent picture; null without songs.
  engine::Sprite* Icon() const override;
  // "~singer~", then "~week~", of the week's first song; without songs the text stays.
  std::string ReplaceKeywords(const std::string& text) const override;

  // The weeks whose clearing unlocks a mode, each held to the last week of the list; new on every call.
  static std::unique_ptr<WeekFilter> ChallengeWeekFilter();
  static std::unique_ptr<WeekFilter> ShootingWeekFilter();
  static std::unique_ptr<WeekFilter> RiduzIvuWeekFilter();
  static std::unique_ptr<WeekFilter> NoteUpWeekFilter();
  static std::unique_ptr<WeekFilter> TwoMarlixWeekFilter();

  static void Describe(engine::RecordBuilder<WeekFilter>& r);

 private:
  static std::unique_ptr<WeekFilter> UnlockWeek(int configuredWeek);
};

}  // namespace tapline
