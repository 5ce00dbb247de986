#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "game/achievements/base_achievement_filter.h"
#include "game/achievements/i_keyword_filter.h"
#include "game/core/common_util.h"

namespace engine {
class Sprite;
}

namespace tapline {

// Counts the asks in which every target matches and compares the count with `count`. The count grows on
// each such ask whatever the comparison gives, and whatever the achievement's other filters answer.
// Targets are asked in order with the same payload, stopping at the first that fails; the filter never
// writes its achievement id into them.
class BaseCountableFilter : public BaseAchievementFilter, public IKeywordFilter {
 public:
  int count = 0;
  ComparisonKind compareModes = ComparisonKind::EQUALS;
  std::vector<engine::Ref<BaseAchievementFilter>> targets;

  // True when any target is.
  bool IsAvatarAchievementFilter() const override;
  // A counting filter has no text of its own: throws std::logic_error.
  std::string Description() const override;
  // Throws std::logic_error "Achievement id is not assigned!" without an id, before any target is asked.
  // No targets, or a missing one, never match and count nothing.
  bool IsMatch(const IActivityPayload* payload) override;
  // Each keyword target fills its placeholders in turn, in target order.
  std::string ReplaceKeywords(const std::string& text) const final;

  // The picture of the first avatar target when that target is an `IAvatarFilter`; null otherwise, also
  // when a later target has one.
  engine::Sprite* Icon() const;
  const std::vector<engine::Ref<BaseAchievementFilter>>& GetTargets() const { return targets; }

  static void Describe(engine::RecordBuilder<BaseCountableFilter>& r) {
    r.Field("count", &BaseCountableFilter::count)
        .Field("compareModes", &BaseCountableFilter::compareModes)
        .Field("targets", &BaseCountableFilter::targets);
  }

 protected:
  virtual void Increase() = 0;
  virtual int CurrentCount() const = 0;
};

}  // namespace tapline
