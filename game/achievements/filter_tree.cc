/*
 * Checks a filter tree depth first before it is relied on for judging. The walk carries the chain
 * of filters from the root down to the current one, which serves both to find a filter below
 * itself and to measure depth. The first fault ends the walk and is handed up unchanged.
 */
#include "game/achievements/filter_tree.h"

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/achievements/filters/combinators/base_multiple_filter.h"
#include "game/achievements/filters/combinators/combined_filter.h"
#include "game/achievements/filters/combinators/or_filter.h"
#include "game/achievements/filters/counting/base_countable_filter.h"
#include "game/achievements/filters/weeks/story_mode_week_filter.h"

namespace tapline {
namespace {

// The filters a filter asks in turn; a missing one stands as null.
std::vector<const BaseAchievementFilter*> ChildrenOf(const BaseAchievementFilter& filter) {
  std::vector<const BaseAchievementFilter*> children;
  const auto add = [&children](const auto& refs) {
    for (const auto& ref : refs) children.push_back(ref.Get());
  };
  // The casts are independent tests, not a chain, so a filter that fits several kinds contributes
  // the children of each. A new kind that holds other filters needs a line here, or its children
  // go unchecked.
  if (const auto* all = dynamic_cast<const CombinedFilter*>(&filter)) add(all->filters);
  if (const auto* any = dynamic_cast<const OrFilter*>(&filter)) add(any->orCollection);
  if (const auto* multiple = dynamic_cast<const BaseMultipleFilter*>(&filter)) add(multiple->targets);
  if (const auto* counting = dynamic_cast<const BaseCountableFilter*>(&filter)) add(counting->GetTargets());
  if (const auto* story = dynamic_cast<const StoryModeWeekFilter*>(&filter)) {
    children.push_back(story->weekFilter.Get());
    children.push_back(story->missFilter.Get());
  }
  return children;
}

engine::Status Check(const BaseAchievementFilter& filter, std::vector<const BaseAchievementFilter*>& path) {
  // Testing for a loop before depth lets a short cycle be reported as such. Addresses are
  // compared, so two filters with equal names are not confused.
  for (const BaseAchievementFilter* above : path)
    if (above == &filter) return engine::Error{"filter " + filter.Name() + " refers back to itself"};
  // The root is checked with an empty path, so a chain of 16 filters passes and the 17th is
  // refused.
  if (static_cast<int>(path.size()) >= kMaxFilterDepth)
    return engine::Error{"filters nest deeper than " + std::to_string(kMaxFilterDepth)};
  path.push_back(&filter);
  for (const BaseAchievementFilter* child : ChildrenOf(filter)) {
    if (!child) return engine::Error{"filter " + filter.Name() + " refers to a missing filter"};
    if (engine::Status checked = Check(*child, path); !checked) return checked;
  }
  // Leaving the path here allows one filter to be shared by two branches; only a filter above
  // itself counts as a loop.
  path.pop_back();
  return engine::OkStatus();
}

}  // namespace

engine::Status CheckFilterTree(const BaseAchievementFilter& root) {
  std::vector<const BaseAchievementFilter*> path;
  return Check(root, path);
}

}  // namespace tapline
