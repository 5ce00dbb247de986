#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_text.h"
#include "game/progression/challenges/base_challenge.h"
#include "game/progression/challenges/challenge_road_map.h"

namespace tapline {

// The challenge screen as the result screens open it: every challenge reached from the road map's start,
// one row each in walk order (depth first), naming the challenge, its lock and its passed steps. Each Show
// rebuilds the rows from the stored passes.
class ChallengeController : public engine::Component {
 public:
  engine::Ref<ChallengeRoadMap> challengeRoadMap;
  engine::Ref<engine::Transform> rootContainer;
  // The row template.
  engine::Ref<engine::UiText> singleChallengePrefab;

  static void Describe(engine::TypeBuilder<ChallengeController>& type);

  // Activates the screen and rebuilds the map.
  void Show();

  // The text of a challenge's row.
  static std::string RowText(const BaseChallenge& challenge);

 private:
  void BuildRoadMap();
  void CreateChallengeItem(const BaseChallenge& challenge);
};

}  // namespace tapline
