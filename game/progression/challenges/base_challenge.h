#pragma once

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "game/achievements/challenge_achievement.h"
#include "game/achievements/i_challenge.h"

namespace tapline {

// A node of the challenge road map: its steps and the challenges it opens once got over. The kinds are
// GeneralChallenge and EmptyChallenge.
class BaseChallenge : public engine::DataAsset, public IChallenge {
 public:
  std::string id;
  // The steps in map order.
  std::vector<engine::Ref<ChallengeAchievement>> challengeAchievements;
  // May hold empty entries; NextChallenges leaves them out.
  std::vector<engine::Ref<BaseChallenge>> nextChallenges;
  // Written by the challenge screen each time it builds the map; never stored.
  bool CanPlay = false;

  // The challenge and the step being played; they keep naming the last started step for the run.
  inline static engine::Ref<BaseChallenge> PlayingChallenge;
  inline static engine::Ref<ChallengeAchievement> PlayingChallengeAchievement;
  // The challenge map's saved vertical scroll position, 0 to 1; only the challenge screen uses it.
  inline static float VerticalMapScrollValue = 0;

  const std::string& Id() const { return id; }
  const std::vector<engine::Ref<ChallengeAchievement>>& ChallengeAchievements() const {
    return challengeAchievements;
  }
  // A new list of the live entries of `nextChallenges`, in order.
  std::vector<BaseChallenge*> NextChallenges() const;
  bool HasNextChallenge() const;
  // Some step is passed within this challenge (by a play or an ad).
  bool AnyStepPassed() const;
  // A passed step, or every challenge unlocked.
  bool IsGotOver() const;
  // Neither playable nor got over; a playable challenge is never asked whether it is got over.
  bool Locked() const;

  // The playing step's broken test; writes and sends nothing.
  bool IsBroken(const MatchRecorder& matchRecorder) const override;
  // The playing step's match test; on a match the step is marked passed in this challenge and the
  // collected step is reported.
  bool IsMatch(const IGameActivity* activity) override;
  // Records this challenge and `step` as the ones being played.
  virtual void SetPlayingChallenge(ChallengeAchievement* step);

  static void Describe(engine::RecordBuilder<BaseChallenge>& r);
};

}  // namespace tapline
