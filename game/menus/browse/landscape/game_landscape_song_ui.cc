/*
 * Sets up a song row whose play runs in two steps. StartSong hands the row to the scene's
 * SelectTapAreaControlMode, and the chooser later calls back StartPlaySong, which enters the game.
 * Both steps need an object found through a static reference, and without it they log the song id
 * and stop.
 */
#include "game/menus/browse/landscape/game_landscape_song_ui.h"

#include <utility>

#include "engine/core/log.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/landscape/select_tap_area_control_mode.h"
#include "game/menus/home/select_game_note_direction.h"

namespace tapline {

void GameLandscapeSongUI::Describe(engine::TypeBuilder<GameLandscapeSongUI>& type) {
  type.Inherit<SongUI>();
}

void GameLandscapeSongUI::SetInfo(const std::string& index, SongPtr songInfo, int stars, int adsRemaining,
                                  bool favourite, bool unlocked, int totalAds, ListSongController* list) {
  SongUI::SetInfo(index, std::move(songInfo), stars, adsRemaining, favourite, unlocked, totalAds, list);
  // Hidden after the base has filled the row, so the base call cannot leave it showing. The hidden
  // selector still matters: StartPlaySong reads its noteDirection.
  if (SelectGameNoteDirection* direction = selectGameNoteDirection.Get())
    direction->GetGameObject()->SetActive(false);
}

void GameLandscapeSongUI::StartSong() {
  SelectTapAreaControlMode* chooser = SelectTapAreaControlMode::ins.Get();
  if (!chooser) {
    engine::Log::Error("No control-mode chooser in this scene: song " + songID + " does not start");
    return;
  }
  chooser->Show(this);
}

void GameLandscapeSongUI::StartPlaySong() {
  LevelController* level = LevelController::ins.Get();
  if (!level) {
    engine::Log::Error("No level controller: cannot start song " + songID);
    return;
  }
  // Without a selector the falling-note landscape mode is used.
  const SelectGameNoteDirection* direction = selectGameNoteDirection.Get();
  const bool rising = direction && direction->noteDirection == NoteDirection::DOWN_TO_UP;
  EnterGame(*level, rising ? GameMode::FreePlayNoteUpLandscape : GameMode::FreePlayLandscape, kDesignEvent);
}

}  // namespace tapline
