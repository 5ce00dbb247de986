#include "game/progression/challenge_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "game/core/common_util.h"
#include "game/core/debug_logger.h"

namespace tapline {

void ChallengeController::Describe(engine::TypeBuilder<ChallengeController>& type) {
  type.Field("challengeRoadMap", &ChallengeController::challengeRoadMap)
      .Field("rootContainer", &ChallengeController::rootContainer)
      .Field("singleChallengePrefab", &ChallengeController::singleChallengePrefab)
      .Operation("Show", &ChallengeController::Show);
}

void ChallengeController::Show() {
  GetGameObject()->SetActive(true);
  BuildRoadMap();
}

void ChallengeController::BuildRoadMap() {
  engine::Transform* root = rootContainer.Get();
  if (!root) {
    engine::Log::Error("The challenge screen has no container for its road map");
    return;
  }
  CommonUtil::DestroyAllChildren(root->GetGameObject());
  const ChallengeRoadMap* map = challengeRoadMap.Get();
  BaseChallenge* start = map ? map->StartChallenge() : nullptr;
  if (!start) {
    engine::Log::Error("The challenge road map has no start challenge");
    return;
  }
  start->CanPlay = true;
  std::vector<const BaseChallenge*> path;
  LayOutChallenges({start}, path);
}

void ChallengeController::LayOutChallenges(const std::vector<BaseChallenge*>& list,
                                           std::vector<const BaseChallenge*>& path) {
  if (list.empty()) return;
  DebugLogger::Log(list.front()->id);
  // Each level's playability comes from the level above, before its rows are made.
  for (const BaseChallenge* challenge : list)
    for (BaseChallenge* next : challenge->NextChallenges()) next->CanPlay = challenge->IsGotOver();
  for (const BaseChallenge* challenge : list) {
    if (std::find(path.begin(), path.end(), challenge) != path.end()) {
      engine::Log::Error("The challenge road map comes back to " + challenge->id + "; that path ends there");
      continue;
    }
    CreateChallengeItem(*challenge);
    path.push_back(challenge);
    LayOutChallenges(challenge->NextChallenges(), path);
    path.pop_back();
  }
}

std::string ChallengeController::RowText(const BaseChallenge& challenge) {
  std::string text = challenge.id + (challenge.Locked() ? " (locked)" : "");
  for (const engine::Ref<ChallengeAchievement>& ref : challenge.challengeAchievements)
    if (const ChallengeAchievement* step = ref.Get())
      text += "\n  " + step->id + (step->IsPassed(challenge.id) ? " - passed" : "");
  return text;
}

void ChallengeController::CreateChallengeItem(const BaseChallenge& challenge) {
  const engine::UiText* prefab = singleChallengePrefab.Get();
  if (!prefab) {
    engine::Log::Error("The challenge screen has no row template");
    return;
  }
  engine::UiText* row = engine::Instantiate(prefab, rootContainer.Get());
  row->GetGameObject()->SetActive(true);
  row->GetTransform()->SetLocalScale({1, 1, 1});
  row->SetText(RowText(challenge));
}

}  // namespace tapline
