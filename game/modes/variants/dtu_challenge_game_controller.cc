#include "game/modes/variants/dtu_challenge_game_controller.h"

#include "game/core/debug_logger.h"

namespace tapline {

void DTUChallengeGameController::Describe(engine::TypeBuilder<DTUChallengeGameController>& type) {
  type.Inherit<DTUGameController>();
}

void DTUChallengeGameController::OnBroken() {
  DebugLogger::Log("Broke Challenge!!!");
}

}  // namespace tapline
