/*
 * Gives the challenge scene its type description and its delayed way home; play and challenge
 * rules come from the bases.
 */
#include "game/modes/variants/challenge_game_controller.h"

#include "engine/core/wait.h"

namespace tapline {

void ChallengeGameController::Describe(engine::TypeBuilder<ChallengeGameController>& type) {
  type.Inherit<GameController>();
}

engine::Routine ChallengeGameController::ReturnToMenuCor() {
  co_yield engine::Wait::Seconds(1);
  LeaveThroughInterstitial(SCENE_MODE_SELECT());
}

}  // namespace tapline
