/*
 * Joins the targets' answers by AND or OR and passes their keywords and avatar picture on to the
 * achievement. The id check comes first and the joining sits in a method of its own, so a derived
 * filter can judge without an id.
 */
#include "game/achievements/filters/combinators/base_multiple_filter.h"

#include <algorithm>

#include "game/achievements/filters_of_kind.h"
#include "game/achievements/i_avatar_filter.h"
#include "game/core/debug_logger.h"

namespace tapline {

bool BaseMultipleFilter::IsAvatarAchievementFilter() const {
  return std::any_of(targets.begin(), targets.end(), [](const engine::Ref<BaseAchievementFilter>& target) {
    return target && target->IsAvatarAchievementFilter();
  });
}

bool BaseMultipleFilter::IsMatch(const IActivityPayload* payload) {
  if (achievementId.empty()) {
    DebugLogger::LogError("achievementId is required :: " + Name());
    return false;
  }
  return MatchTargets(payload);
}

bool BaseMultipleFilter::MatchTargets(const IActivityPayload* payload) {
  // Needed because `all_of` over an empty list is true, which would let an AND without targets
  // match everything.
  if (targets.empty()) return false;
  const auto holds = [payload](const engine::Ref<BaseAchievementFilter>& target) {
    // A missing target fails an AND but is merely passed over by an OR.
    return target && target->IsMatch(payload);
  };
  switch (ConditionMode) {
    case FilterConditionMode::AND:
      return std::all_of(targets.begin(), targets.end(), holds);
    case FilterConditionMode::OR:
      return std::any_of(targets.begin(), targets.end(), holds);
  }
  // Reached when the stored int is neither 0 nor 1, as an enum variable can hold other values.
  return false;
}

std::vector<const IKeywordFilter*> BaseMultipleFilter::KeyworkFilters() const {
  return FiltersOfKind<IKeywordFilter>(targets);
}

std::string BaseMultipleFilter::ReplaceKeywords(const std::string& text) const {
  return ReplaceKeywordsWith(KeyworkFilters(), text);
}

engine::Sprite* BaseMultipleFilter::Icon() const {
  return AvatarIconOf(targets);
}

void BaseMultipleFilter::Describe(engine::RecordBuilder<BaseMultipleFilter>& r) {
  r.Field("ConditionMode", &BaseMultipleFilter::ConditionMode).Field("targets", &BaseMultipleFilter::targets);
}

}  // namespace tapline
