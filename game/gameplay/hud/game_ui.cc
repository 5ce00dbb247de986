#include "game/gameplay/hud/game_ui.h"

#include "engine/text/number_format.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"

namespace tapline {

void GameUI::Describe(engine::TypeBuilder<GameUI>&) {}

void GameUI::UpdateScoreInfo() {
  if (const GameController* controller = GameController::THIS.Get())
    scoreInfoText = FormatScoreInfo(*controller);
}

std::string GameUI::FormatScoreInfo(const GameController& controller) {
  const LevelController* level = LevelController::ins.Get();
  if (level && level->isBotPlay) return "BOT PLAY";
  std::string line = "Score: " + std::to_string(controller.score) +
                     " | Misses: " + std::to_string(controller.missCount) +
                     " | Accuracy: " + engine::NumberFormat::ToString(controller.GetAccuracy()) + "% | " +
                     controller.GetRatingFC();
  if (GameConfig::AUTO_PLAY) line += " | AUTO PLAY";
  return line;
}

}  // namespace tapline
