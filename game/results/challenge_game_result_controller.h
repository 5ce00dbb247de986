#pragma once

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/results/challenge_broken_game_result.h"
#include "game/results/challenge_game_result.h"
#include "game/results/game_result_scene_controller.h"

namespace tapline {

// The controller of the challenge result scene: a broken challenge opens the broken-challenge panel, any
// other outcome the challenge result panel; no activity is reported. A replay holds the challenge game
// scene of the level.
class ChallengeGameResultController : public GameResultSceneController {
 public:
  engine::Ref<ChallengeBrokenGameResult> challengeBrokenGameResult;
  engine::Ref<ChallengeGameResult> challengeGameResult;

  static void Describe(engine::TypeBuilder<ChallengeGameResultController>& type);

  void StartLoadNextLevel() override;
  void ShowGameResult() override;
};

}  // namespace tapline
