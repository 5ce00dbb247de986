/*
 * Registers the concrete asset types of the road map with DataAssets. BaseChallenge itself is not
 * among them, so a new kind of challenge needs its own line here.
 */
#include "game/progression/challenges/challenge_types.h"

#include "engine/data/data_assets.h"
#include "game/achievements/challenge_achievement.h"
#include "game/progression/challenges/challenge_kinds.h"
#include "game/progression/challenges/challenge_road_map.h"

namespace tapline {

void RegisterChallengeTypes() {
  using engine::DataAssets;
  DataAssets::RegisterType<ChallengeRoadMap>();
  DataAssets::RegisterType<GeneralChallenge>();
  DataAssets::RegisterType<EmptyChallenge>();
  DataAssets::RegisterType<ChallengeAchievement>();
}

}  // namespace tapline
