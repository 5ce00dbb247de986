#pragma once

#include "engine/core/component_type.h"
#include "engine/core/routine.h"
#include "game/gameplay/game_controller.h"
#include "game/modes/variants/challenge_play.h"

namespace tapline {

// The controller of the challenge game scene: the standard play under the challenge rules.
class ChallengeGameController : public ChallengePlay<ChallengeGameController, GameController> {
 public:
  static constexpr const char* kSceneName = SceneController::SCENE_GAME_CHALLENGE;

  static void Describe(engine::TypeBuilder<ChallengeGameController>& type);

  // Home from the pause or game-over panels: mode select a second later, never the event screen.
  engine::Routine ReturnToMenuCor() override;
};

}  // namespace tapline
