/*
 * Holds when one of its groups holds, each group being an AND of its own. Matching stops at the
 * first group that does, so filters in later groups are not shown that play. Texts keep one entry
 * per group, in the authored order.
 */
#include "game/achievements/filters/combinators/or_filter.h"

#include "game/achievements/filters/combinators/join_texts.h"

namespace tapline {
namespace {

// Each group's text on a line of its own; a missing group gives an empty line.
template <class Text>
std::string GroupLines(const std::vector<engine::Ref<CombinedFilter>>& groups, Text text) {
  return JoinTexts(groups, "\n", [&](const engine::Ref<CombinedFilter>& group) {
    // With the second of three groups missing, the texts "a" and "c" become "a", an empty line,
    // "c".
    return group ? text(*group) : std::string();
  });
}

}  // namespace

std::string OrFilter::Description() const {
  return GroupLines(orCollection, [](const CombinedFilter& group) { return group.Description(); });
}

bool OrFilter::IsMatch(const IActivityPayload* payload) {
  for (const engine::Ref<CombinedFilter>& ref : orCollection) {
    CombinedFilter* group = ref.Get();
    if (group && group->IsMatch(payload)) return true;
  }
  return false;
}

std::string OrFilter::GetProgressText(const MatchRecorder& matchRecorder) const {
  return GroupLines(orCollection,
                    [&](const CombinedFilter& group) { return group.GetProgressText(matchRecorder); });
}

std::string OrFilter::GetContextProgressText(const AchievementContext* context) const {
  return GroupLines(orCollection,
                    [&](const CombinedFilter& group) { return group.GetContextProgressText(context); });
}

bool OrFilter::IsBroken(const MatchRecorder& matchRecorder) const {
  for (const engine::Ref<CombinedFilter>& ref : orCollection) {
    const CombinedFilter* group = ref.Get();
    // One present group that can still pass keeps the whole filter open, including a group without
    // progress children.
    if (group && !group->IsBroken(matchRecorder)) return false;
  }
  // Missing groups are skipped, so an empty list or one with only missing groups is broken from
  // the start, in line with `IsMatch`, which can never hold for it.
  return true;
}

void OrFilter::Describe(engine::RecordBuilder<OrFilter>& r) {
  r.Field("orCollection", &OrFilter::orCollection);
}

}  // namespace tapline
