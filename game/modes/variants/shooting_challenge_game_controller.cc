/*
 * Registers the shooting challenge controller on top of ShottingGameController's description, logs
 * a break and gives GameConfig::ANIM_TIME as the mode-select wait.
 */
#include "game/modes/variants/shooting_challenge_game_controller.h"

#include "game/catalogue/level_controller.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"

namespace tapline {

void ShootingChallengeGameController::Describe(engine::TypeBuilder<ShootingChallengeGameController>& type) {
  type.Inherit<ShottingGameController>();
}

void ShootingChallengeGameController::OnBroken() {
  DebugLogger::Log("Broke Challenge!!!");
}

void ShootingChallengeGameController::AfterBaseStart() {
  // Without a level controller the mode is left as it was.
  if (LevelController* level = LevelController::ins.Get()) level->SetGameMode(GameMode::Challenge);
}

float ShootingChallengeGameController::ModeSelectWait() const {
  return GameConfig::ANIM_TIME;
}

}  // namespace tapline
