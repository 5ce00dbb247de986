/*
 * Registers the note-up challenge controller on top of DTUGameController's description, logs each
 * break and gives GameConfig::ANIM_TIME as the mode-select wait.
 */
#include "game/modes/variants/dtu_challenge_game_controller.h"

#include "game/core/debug_logger.h"
#include "game/core/game_config.h"

namespace tapline {

void DTUChallengeGameController::Describe(engine::TypeBuilder<DTUChallengeGameController>& type) {
  type.Inherit<DTUGameController>();
}

void DTUChallengeGameController::OnBroken() {
  DebugLogger::Log("Broke Challenge!!!");
}

float DTUChallengeGameController::ModeSelectWait() const {
  return GameConfig::ANIM_TIME;
}

}  // namespace tapline
