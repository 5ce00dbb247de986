/*
 * Asks its children in order for a match and gathers progress from those that are progress
 * filters. Matching and the broken state look at different sets: every child can fail a match, but
 * only a progress child can declare the play lost.
 */
#include "game/achievements/filters/combinators/combined_filter.h"

#include "game/achievements/filters/combinators/join_texts.h"
#include "game/achievements/filters_of_kind.h"

namespace tapline {

std::string CombinedFilter::Description() const {
  return JoinTexts(filters, " & ", [](const engine::Ref<BaseAchievementFilter>& child) {
    // A missing child gives an empty text but keeps its separators, so "A", missing, "B" reads "A
    // &  & B".
    return child ? child->Description() : std::string();
  });
}

bool CombinedFilter::IsMatch(const IActivityPayload* payload) {
  for (const engine::Ref<BaseAchievementFilter>& ref : filters) {
    BaseAchievementFilter* child = ref.Get();
    // The payload is handed on as it came, so all children asked see the same object.
    if (!child || !child->IsMatch(payload)) return false;
  }
  return true;
}

std::vector<const IProgressFilter*> CombinedFilter::ProgressChildren() const {
  return FiltersOfKind<IProgressFilter>(filters);
}

std::string CombinedFilter::GetProgressText(const MatchRecorder& matchRecorder) const {
  return JoinTexts(ProgressChildren(), "\n",
                   [&](const IProgressFilter* child) { return child->GetProgressText(matchRecorder); });
}

std::string CombinedFilter::GetContextProgressText(const AchievementContext* context) const {
  return JoinTexts(ProgressChildren(), "\n",
                   [&](const IProgressFilter* child) { return child->GetContextProgressText(context); });
}

bool CombinedFilter::IsBroken(const MatchRecorder& matchRecorder) const {
  // Without progress children the loop does not run and the group never counts as broken.
  for (const IProgressFilter* child : ProgressChildren())
    if (child->IsBroken(matchRecorder)) return true;
  return false;
}

void CombinedFilter::Describe(engine::RecordBuilder<CombinedFilter>& r) {
  r.Field("filters", &CombinedFilter::filters);
}

}  // namespace tapline
