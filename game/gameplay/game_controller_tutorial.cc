/*
 * Adds a TutorialController to the controller's game object for the song with id "tutorial" in
 * story mode; a repeated call adds no second one, and without a level controller nothing happens.
 */
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song.h"
#include "game/core/game_mode.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/dialogue/tutorial_controller.h"

namespace tapline {

void GameController::AddTutorialController(const Song& song) {
  const LevelController* level = LevelController::ins.Get();
  if (song.id != "tutorial" || !level || level->gameMode != GameMode::StoryMode) return;
  if (!GetGameObject()->GetComponent<TutorialController>())
    GetGameObject()->AddComponent<TutorialController>();
}

}  // namespace tapline
