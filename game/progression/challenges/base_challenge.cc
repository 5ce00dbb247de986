/*
 * Answers a challenge's state on the road map and judges the step in play. SetPlayingChallenge
 * stores the pair in statics shared by all challenges, and IsBroken and IsMatch take the step from
 * there, not from their own list, so it has to run before a play is judged.
 */
#include "game/progression/challenges/base_challenge.h"

#include "engine/core/log.h"
#include "game/core/analytics_hub.h"
#include "game/storage/storage_registry.h"

namespace tapline {

std::vector<BaseChallenge*> BaseChallenge::NextChallenges() const {
  std::vector<BaseChallenge*> next;
  for (const engine::Ref<BaseChallenge>& challenge : nextChallenges)
    if (BaseChallenge* live = challenge.Get()) next.push_back(live);
  return next;
}

// Counts live entries only: a list holding nothing but empty references gives false.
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

bool BaseChallenge::Locked() const {
  return !CanPlay && !IsGotOver();
}

// With no step in play the answer is a silent false, while IsMatch logs that case.
bool BaseChallenge::IsBroken(const MatchRecorder& matchRecorder) const {
  const ChallengeAchievement* step = PlayingChallengeAchievement.Get();
  return step && step->IsBroken(matchRecorder);
}

bool BaseChallenge::IsMatch(const IGameActivity* activity) {
  ChallengeAchievement* step = PlayingChallengeAchievement.Get();
  if (!step) {
    engine::Log::Error("Challenge " + id + " was judged with no step being played");
    return false;
  }
  if (!step->IsMatch(activity)) return false;
  step->MarkPassed(id);
  const BaseChallenge* playing = PlayingChallenge.Get();
  // The pass is marked under this challenge's id, but the event names the playing challenge and
  // falls back to this one when none is set.
  AnalyticsHub::Instance().ChallengeEvents().LogChallengeCollected(playing ? playing->id : id, step->id);
  return true;
}

void BaseChallenge::SetPlayingChallenge(ChallengeAchievement* step) {
  PlayingChallenge = this;
  PlayingChallengeAchievement = step;
}

// `CanPlay` is not described, so it stays false after loading until a map walk writes it.
void BaseChallenge::Describe(engine::RecordBuilder<BaseChallenge>& r) {
  r.Field("id", &BaseChallenge::id)
      .Field("challengeAchievements", &BaseChallenge::challengeAchievements)
      .Field("nextChallenges", &BaseChallenge::nextChallenges);
}

}  // namespace tapline
