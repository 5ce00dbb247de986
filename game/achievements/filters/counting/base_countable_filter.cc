/*
 * Turns a list of target filters into a counter: an ask that every target passes raises the count,
 * and comparing it with the wanted number gives the answer. Derived classes decide where the count
 * lives through Increase and CurrentCount. Matching therefore changes state, and asking twice with
 * one matching payload counts twice.
 */
#include "game/achievements/filters/counting/base_countable_filter.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "game/achievements/filters_of_kind.h"

namespace tapline {

bool BaseCountableFilter::IsAvatarAchievementFilter() const {
  for (const engine::Ref<BaseAchievementFilter>& target : targets)
    if (target && target->IsAvatarAchievementFilter()) return true;
  return false;
}

std::string BaseCountableFilter::Description() const {
  throw std::logic_error("The method or operation is not implemented.");
}

bool BaseCountableFilter::IsMatch(const IActivityPayload* payload) {
  if (achievementId.empty()) throw std::logic_error("Achievement id is not assigned!");
  // Without this the loop would have nothing to fail on, and every ask would be counted.
  if (targets.empty()) return false;
  for (const engine::Ref<BaseAchievementFilter>& ref : targets) {
    BaseAchievementFilter* target = ref.Get();
    if (!target) {
      engine::Log::Error("A counting filter of achievement " + achievementId + " (" + Name() +
                         ") has a missing target; nothing is counted");
      return false;
    }
    if (!target->IsMatch(payload)) return false;
  }
  Increase();
  // Read after the increase, so the present ask is included: with EQUALS and count 3, the third
  // matching ask is true and the fourth is false again.
  return CommonUtil::CompareInts(compareModes, CurrentCount(), count);
}

std::string BaseCountableFilter::ReplaceKeywords(const std::string& text) const {
  return ReplaceKeywordsWith(FiltersOfKind<IKeywordFilter>(targets), text);
}

engine::Sprite* BaseCountableFilter::Icon() const {
  return AvatarIconOf(targets);
}

}  // namespace tapline
