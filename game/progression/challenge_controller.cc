/*
 * Shows the road map as a flat list of text rows. Show activates the screen, clears the container
 * and hands RoadMapWalk a small builder, which calls back into CreateChallengeItem for each cell.
 * The walk writes a challenge's `CanPlay` before it asks for its cell, and RowText depends on that
 * order when it reads Locked.
 */
#include "game/progression/challenge_controller.h"

#include <string>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "game/core/common_util.h"
#include "game/progression/challenges/road_map_walk.h"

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
  // The old rows go before the map is checked, so a map without a start leaves no rows of an
  // earlier Show behind.
  CommonUtil::DestroyAllChildren(root->GetGameObject());
  const ChallengeRoadMap* map = challengeRoadMap.Get();
  BaseChallenge* start = map ? map->StartChallenge() : nullptr;
  if (!start) {
    engine::Log::Error("The challenge road map has no start challenge");
    return;
  }
  // Every node handed back is kRoot because all rows share one container; a fork adds no row. A
  // challenge reached by two branches gets a row for each.
  struct Rows : RoadMapBuilder {
    explicit Rows(ChallengeController& screen) : screen(screen) {}
    Node Cell(Node /*parent*/, BaseChallenge& challenge, const ChallengeItemPosition& /*position*/) override {
      screen.CreateChallengeItem(challenge);
      return kRoot;
    }
    Node Fork(Node /*parent*/) override { return kRoot; }
    ChallengeController& screen;
  } rows(*this);
  RoadMapWalk::Build(*start, rows);
}

// For a playable `c1` with steps `s1` (passed) and `s2`, the lines are `c1`, `  s1 - passed` and `
// s2`. Empty step entries are skipped.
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
