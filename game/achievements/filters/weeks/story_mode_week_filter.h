#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "game/achievements/base_achievement_filter.h"
#include "game/achievements/filters/progress/judgement_count_filters.h"
#include "game/achievements/filters/weeks/week_filter.h"
#include "game/achievements/i_avatar_filter.h"
#include "game/achievements/i_keyword_filter.h"

namespace tapline {

// A story week cleared in story mode, every song of it played there within the miss filter. Each such
// play of the week adds its song to the week's stored set, a play outside the miss filter takes it out
// again, and the play that clears the week holds when the set counts as many songs as the week has. The
// set is shared by every filter of that week.
class StoryModeWeekFilter : public BaseAchievementFilter, public IAvatarFilter, public IKeywordFilter {
 public:
  engine::Ref<tapline::WeekFilter> weekFilter;
  // The limit each song's play must keep to.
  engine::Ref<MissFilter> missFilter;

  const tapline::WeekFilter* WeekFilter() const { return weekFilter.Get(); }

  // "{0} and unlock it in the Story Mode", {0} the week filter's description.
  std::string Description() const override;
  bool IsMatch(const IActivityPayload* payload) override;
  FilterProgress Progress() const override { return FilterProgress::Empty(); }
  engine::Sprite* Icon() const override;
  std::string ReplaceKeywords(const std::string& text) const override;

  // The single filters of the built-in mode unlocks: the unlock week, any number of misses. A new
  // filter, with its own parts, on every call.
  static std::shared_ptr<StoryModeWeekFilter> UnlockChallengeModeFilter();
  static std::shared_ptr<StoryModeWeekFilter> UnlockShottingModeFilter();
  static std::shared_ptr<StoryModeWeekFilter> UnlockRiduzIvuModeFilter();
  static std::shared_ptr<StoryModeWeekFilter> UnlockNoteUpModeFilter();
  static std::shared_ptr<StoryModeWeekFilter> UnlockTwoMarlixFilter();

  static void Describe(engine::RecordBuilder<StoryModeWeekFilter>& r);

 private:
  static std::shared_ptr<StoryModeWeekFilter> Unlock(std::unique_ptr<tapline::WeekFilter> week);

  // A preset's own parts; authored filters refer to assets instead.
  std::shared_ptr<tapline::WeekFilter> ownWeek_;
  std::shared_ptr<MissFilter> ownMiss_;
};

}  // namespace tapline
