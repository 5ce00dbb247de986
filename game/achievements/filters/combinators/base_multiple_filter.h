#pragma once

#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "game/achievements/base_achievement_filter.h"
#include "game/achievements/i_avatar_filter.h"
#include "game/achievements/i_keyword_filter.h"

namespace tapline {

// How a multiple filter joins its targets. Stored as an int; any other value never holds.
enum class FilterConditionMode { AND = 0, OR = 1 };

// An AND or an OR over targets that also lends the achievement its targets' placeholders and icon.
// Targets are asked in order and no further once the answer is known.
class BaseMultipleFilter : public BaseAchievementFilter, public IKeywordFilter {
 public:
  FilterConditionMode ConditionMode = FilterConditionMode::AND;
  std::vector<engine::Ref<BaseAchievementFilter>> targets;

  // True when any target's own flag is.
  bool IsAvatarAchievementFilter() const override;
  // Without an achievement id: logged, and no match.
  bool IsMatch(const IActivityPayload* payload) override;
  // The keyword targets' replacements, one after another.
  std::string ReplaceKeywords(const std::string& text) const override;

  // The first target whose avatar flag is set decides: its picture when it is an avatar filter, else none.
  engine::Sprite* Icon() const;
  const std::vector<engine::Ref<BaseAchievementFilter>>& Targets() const { return targets; }

  static void Describe(engine::RecordBuilder<BaseMultipleFilter>& r);

 protected:
  BaseMultipleFilter() = default;
  BaseMultipleFilter(const BaseMultipleFilter&) = default;

  std::vector<const IKeywordFilter*> KeyworkFilters() const;
  // The targets joined by the mode; false without targets or for an unknown mode.
  bool MatchTargets(const IActivityPayload* payload);
};

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::FilterConditionMode> {
  static constexpr engine::EnumName<tapline::FilterConditionMode> kNames[] = {
      {tapline::FilterConditionMode::AND, "AND"},
      {tapline::FilterConditionMode::OR, "OR"},
  };
};
