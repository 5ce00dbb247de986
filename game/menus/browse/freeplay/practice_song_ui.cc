/*
 * Adapts the shared song row to practice play. SetInfo lets SongUI fill the cell and then hides
 * the note-direction object, while StartSong copies the row's difficulty into the level controller
 * before entering the game.
 */
#include "game/menus/browse/freeplay/practice_song_ui.h"

#include <utility>

#include "engine/core/log.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/options/select_mode.h"
#include "game/menus/home/select_game_note_direction.h"

namespace tapline {

void PracticeSongUI::Describe(engine::TypeBuilder<PracticeSongUI>& type) {
  type.Inherit<SongUI>();
}

void PracticeSongUI::SetInfo(const std::string& index, SongPtr songInfo, int stars, int adsRemaining,
                             bool favourite, bool unlocked, int totalAds, ListSongController* list) {
  // The base call also initialises the direction selector, so hiding it comes afterwards.
  SongUI::SetInfo(index, std::move(songInfo), stars, adsRemaining, favourite, unlocked, totalAds, list);
  if (SelectGameNoteDirection* direction = selectGameNoteDirection.Get())
    direction->GetGameObject()->SetActive(false);
}

void PracticeSongUI::StartSong() {
  LevelController* level = LevelController::ins.Get();
  if (!level) {
    engine::Log::Error("No level controller: cannot start song " + songID);
    return;
  }
  if (const SelectMode* selector = selectMode.Get())
    level->gameDifficultMode = selector->currentDifficultMode;
  else
    engine::Log::Error("Song row " + songID + " has no difficulty selector; it starts at the current one");
  // gameDifficultMode is written before this call so that the start uses it; a derived row changes
  // the reported event through PlayEvent alone.
  EnterGame(*level, gameMode, PlayEvent());
}

}  // namespace tapline
