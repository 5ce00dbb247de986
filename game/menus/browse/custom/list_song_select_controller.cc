/*
 * Builds the music list from the songs the level controller holds at start, led by a default
 * entry. Start hands both to StartEntries, while an enable only rewrites the guide line and jumps
 * to the selected entry. Cells are filled through SongSelectCell, and a cell of another class is
 * left as it is.
 */
#include "game/menus/browse/custom/list_song_select_controller.h"

#include <vector>

#include "game/catalogue/level_controller.h"
#include "game/menus/browse/custom/song_select_cell.h"
#include "game/storage/player_selection_storage.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {

void ListSongSelectController::Describe(engine::TypeBuilder<ListSongSelectController>& type) {
  type.Inherit<SongSlotSelect>();
}

std::string_view ListSongSelectController::DefaultId() const {
  return PlayerSelectionStorage::DEFAULT_SONG;
}

void ListSongSelectController::FillCell(CharacterSelectCell& cell, const Song& song) {
  if (auto* music = dynamic_cast<SongSelectCell*>(&cell)) music->SetInfo(this, song);
}

void ListSongSelectController::ShowGuide() {
  if (engine::UiText* guide = guideText.Get()) guide->SetText(TranslatedToast::Translate(kGuide));
}

void ListSongSelectController::OnEnable() {
  ShowGuide();
  // An enable can come before the entries are built, so the jump depends on isInitialized.
  if (isInitialized) JumpToSelected(0);
}

void ListSongSelectController::Start() {
  const LevelController* level = LevelController::ins.Get();
  const std::vector<SongPtr> songs = level ? level->listSong : std::vector<SongPtr>{};
  StartEntries(MakeDefaultEntry(songs, DefaultId(), "Default Song"), songs);
  if (isInitialized) JumpToSelected(0);
  ShowGuide();
  CharacterSelect::Start();
}

}  // namespace tapline
