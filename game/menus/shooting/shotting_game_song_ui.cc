#include "game/menus/shooting/shotting_game_song_ui.h"

#include <utility>

#include "engine/core/log.h"
#include "game/catalogue/level_controller.h"
#include "game/core/scene_names.h"
#include "game/menus/browse/options/select_mode.h"
#include "game/menus/home/select_game_note_direction.h"

namespace tapline {

void ShottingGameSongUI::Describe(engine::TypeBuilder<ShottingGameSongUI>& type) {
  type.Inherit<SongUI>();
}

void ShottingGameSongUI::SetInfo(const std::string& index, SongPtr songInfo, int stars, int adsRemaining,
                                 bool favourite, bool unlocked, int totalAds, ListSongController* list) {
  SongUI::SetInfo(index, std::move(songInfo), stars, adsRemaining, favourite, unlocked, totalAds, list);
  if (SelectGameNoteDirection* direction = selectGameNoteDirection.Get())
    direction->GetGameObject()->SetActive(false);
}

void ShottingGameSongUI::StartSong() {
  LevelController* level = LevelController::ins.Get();
  if (!level) {
    engine::Log::Error("No level controller: cannot start song " + songID);
    return;
  }
  if (const SelectMode* selector = selectMode.Get())
    level->gameDifficultMode = selector->currentDifficultMode;
  EnterGame(*level, gameMode, kPlayEvent);
}

void ShottingGameSongUI::LoadGameScene() {
  if (LevelController* level = LevelController::ins.Get()) level->SetGameMode(gameMode);
  StartCoroutine(LoadSceneWithProgress(SceneNames::SCENE_GAME_SHOTTING_GAME));
}

}  // namespace tapline
