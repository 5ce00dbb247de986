#pragma once

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "game/achievements/challenge_achievement.h"

namespace tapline {

// A node of the challenge road map: its steps and the challenges it opens once got over.
class BaseChallenge : public engine::DataAsset {
 public:
  std::string id;
  // The steps in map order.
  std::vector<engine::Ref<ChallengeAchievement>> challengeAchievements;
  // May hold empty entries; NextChallenges leaves them out.
  std::vector<engine::Ref<BaseChallenge>> nextChallenges;
  // Written by the challenge screen each time it builds the map; never stored.
  bool CanPlay = false;

  // The challenge and the step being played; they keep naming the last started step.
  inline static engine::Ref<BaseChallenge> PlayingChallenge;
  inline static engine::Ref<ChallengeAchievement> PlayingChallengeAchievement;

  std::vector<BaseChallenge*> NextChallenges() const;
  bool HasNextChallenge() const;
  // Some step is passed within this challenge (by a play or an ad).
  bool AnyStepPassed() const;
  // A passed step, or every challenge unlocked.
  bool IsGotOver() const;
  // Neither playable nor got over.
  bool Locked() const;
};

}  // namespace tapline
