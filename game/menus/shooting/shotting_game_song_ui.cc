/*
 * Starts the shooting game from a song row. The mode is set on the level controller before the
 * scene load starts, so the new scene finds it already in place.
 */
#include "game/menus/shooting/shotting_game_song_ui.h"

#include "game/catalogue/level_controller.h"
#include "game/core/scene_names.h"

namespace tapline {

void ShottingGameSongUI::Describe(engine::TypeBuilder<ShottingGameSongUI>& type) {
  type.Inherit<PracticeSongUI>();
}

void ShottingGameSongUI::LoadGameScene() {
  if (LevelController* level = LevelController::ins.Get()) level->SetGameMode(gameMode);
  StartCoroutine(LoadSceneWithProgress(SceneNames::SCENE_GAME_SHOTTING_GAME));
}

}  // namespace tapline
