#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "game/achievements/base_achievement_filter.h"
#include "game/achievements/filters/combinators/combined_filter.h"
#include "game/achievements/i_progress_filter.h"

namespace tapline {

// The OR of AND groups, asked in order until one holds; the later groups are then not asked. An empty
// list never holds and is always broken. A missing group never holds and is always broken.
class OrFilter : public BaseAchievementFilter, public IProgressFilter {
 public:
  std::vector<engine::Ref<CombinedFilter>> orCollection;

  // The groups' descriptions, one line each.
  std::string Description() const override;
  bool IsMatch(const IActivityPayload* payload) override;
  FilterProgress Progress() const override { return FilterProgress::Empty(); }
  // Each group's text on a line of its own, an empty line for a group without progress children.
  std::string GetProgressText(const MatchRecorder& matchRecorder) const override;
  std::string GetContextProgressText(const AchievementContext* context) const override;
  // Broken only once every group is.
  bool IsBroken(const MatchRecorder& matchRecorder) const override;

  static void Describe(engine::RecordBuilder<OrFilter>& r);
};

}  // namespace tapline
