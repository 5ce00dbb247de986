/*
 * Looks up the current level's difficulty in a stored list once, at start, and fires the inherited
 * trigger on a match; without a level nothing fires.
 */
#include "game/stage/difficulty_trigger.h"

#include <algorithm>

#include "game/catalogue/level_controller.h"

namespace tapline {

void DifficultyTrigger::Describe(engine::TypeBuilder<DifficultyTrigger>& type) {
  type.Inherit<LogicTrigger>().Field("difficultyLevels", &DifficultyTrigger::difficultyLevels);
}

void DifficultyTrigger::Start() {
  const LevelController* level = LevelController::ins.Get();
  if (level && std::ranges::find(difficultyLevels, level->gameDifficultMode) != difficultyLevels.end())
    Trigger();
}

}  // namespace tapline
