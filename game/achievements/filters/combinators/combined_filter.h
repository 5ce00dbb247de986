#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "game/achievements/base_achievement_filter.h"
#include "game/achievements/i_progress_filter.h"

namespace tapline {

// The AND of its filters, asked in order until one fails; the later ones are then not asked, so a
// counting filter after a failing one does not count the play. Holds no state; an empty list holds.
// Children keep their own achievement id: none is written into them. A missing child never holds.
class CombinedFilter : public BaseAchievementFilter, public IProgressFilter {
 public:
  std::vector<engine::Ref<BaseAchievementFilter>> filters;

  // The children's descriptions joined by " & ".
  std::string Description() const override;
  bool IsMatch(const IActivityPayload* payload) override;
  FilterProgress Progress() const override { return FilterProgress::Empty(); }
  // The lines of the progress children, joined by "\n"; other children add nothing.
  std::string GetProgressText(const MatchRecorder& matchRecorder) const override;
  std::string GetContextProgressText(const AchievementContext* context) const override;
  // Broken once any progress child is.
  bool IsBroken(const MatchRecorder& matchRecorder) const override;

  static void Describe(engine::RecordBuilder<CombinedFilter>& r);

 private:
  std::vector<const IProgressFilter*> ProgressChildren() const;
};

}  // namespace tapline
