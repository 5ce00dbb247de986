/*
 * Works out a challenge's state on the road map from its steps' passes, the unlock of all
 * challenges and the `CanPlay` flag, which is only read here.
 */
#include "game/progression/base_challenge.h"

#include "game/storage/storage_registry.h"

namespace tapline {

std::vector<BaseChallenge*> BaseChallenge::NextChallenges() const {
  std::vector<BaseChallenge*> next;
  for (const engine::Ref<BaseChallenge>& challenge : nextChallenges)
    if (BaseChallenge* live = challenge.Get()) next.push_back(live);
  return next;
}

bool BaseChallenge::HasNextChallenge() const {
  return !NextChallenges().empty();
}

bool BaseChallenge::AnyStepPassed() const {
  for (const engine::Ref<ChallengeAchievement>& step : challengeAchievements)
    if (const ChallengeAchievement* live = step.Get(); live && live->IsPassed(id)) return true;
  return false;
}

bool BaseChallenge::IsGotOver() const {
  return AnyStepPassed() || StorageRegistry::Instance().Challenges().IsAllUnlocked();
}

// `CanPlay` is tested first, so a playable challenge is answered without a look at its steps or
// the storage.
bool BaseChallenge::Locked() const {
  return !CanPlay && !IsGotOver();
}

}  // namespace tapline
