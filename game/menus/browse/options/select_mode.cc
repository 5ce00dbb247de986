#include "game/menus/browse/options/select_mode.h"

#include <string>

#include "engine/core/log.h"
#include "game/catalogue/level_controller.h"

namespace tapline {

void SelectMode::Describe(engine::TypeBuilder<SelectMode>& type) {
  type.Field("onDifficultyChanged", &SelectMode::onDifficultyChanged)
      .Operation<int>("SelectDifficulty", &SelectMode::SelectDifficulty);
}

void SelectMode::OnEnable() {
  if (const LevelController* level = LevelController::ins.Get())
    currentDifficultMode = level->gameDifficultMode;
}

void SelectMode::SelectDifficulty(int difficulty) {
  if (difficulty < static_cast<int>(DifficultMode::easy) ||
      difficulty > static_cast<int>(DifficultMode::hell)) {
    engine::Log::Error("SelectMode: no difficulty " + std::to_string(difficulty));
    return;
  }
  currentDifficultMode = static_cast<DifficultMode>(difficulty);
  if (LevelController* level = LevelController::ins.Get()) level->gameDifficultMode = currentDifficultMode;
  onDifficultyChanged.Invoke(difficulty);
}

}  // namespace tapline
