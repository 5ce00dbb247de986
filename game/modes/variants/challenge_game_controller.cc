#include "game/modes/variants/challenge_game_controller.h"

namespace tapline {

void ChallengeGameController::Describe(engine::TypeBuilder<ChallengeGameController>& type) {
  type.Inherit<GameController>();
}

}  // namespace tapline
