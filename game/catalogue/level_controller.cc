#include "game/catalogue/level_controller.h"

#include "engine/core/world.h"
#include "game/core/game_config.h"

namespace tapline {

void LevelController::Describe(engine::TypeBuilder<LevelController>& type) {
  type.Field("gameMode", &LevelController::gameMode)
      .Field("gameModeChallenge", &LevelController::gameModeChallenge)
      .Field("gameDifficultMode", &LevelController::gameDifficultMode)
      .Field("isSwapCharacter", &LevelController::isSwapCharacter)
      .Field("eventId", &LevelController::eventId);
}

void LevelController::Awake() {
  if (LevelController* existing = ins.Get(); existing && existing != this) {
    engine::Destroy(GetGameObject());
    return;
  }
  engine::DontDestroyOnLoad(GetGameObject());
  ins = this;
  gameDifficultMode = static_cast<DifficultMode>(GameConfig::DEFAULT_GAME_DIFFICULT_MODE);
}

std::string LevelController::GetDifficultyText(DifficultMode difficulty) {
  switch (difficulty) {
    case DifficultMode::easy:
      return "-easy";
    case DifficultMode::hard:
    case DifficultMode::hell:
      return "-hard";
    default:
      return {};
  }
}

}  // namespace tapline
