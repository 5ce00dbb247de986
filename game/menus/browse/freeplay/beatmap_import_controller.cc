/*
 * Takes a beatmap file from the player's choice to a row in the song list. A click asks
 * `FilePathPopup` for a path, and the answer comes back to `ImportFile`, which imports the file,
 * refreshes the imported songs and then rebuilds and scrolls the list. The popup, level
 * controller, toasts and list are each optional, and a missing one skips just its own step.
 */
#include "game/menus/browse/freeplay/beatmap_import_controller.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "game/catalogue/beatmap_import.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/file_path_popup.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_list_kind.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline {

void BeatmapImportController::Describe(engine::TypeBuilder<BeatmapImportController>& type) {
  type.Field("ownSongsRow", &BeatmapImportController::ownSongsRow)
      .Field("importButton", &BeatmapImportController::importButton)
      .Field("filePopup", &BeatmapImportController::filePopup)
      .Field("freePlayController", &BeatmapImportController::freePlayController)
      .Operation("OnClickImportBeatmap", &BeatmapImportController::OnClickImportBeatmap);
}

bool BeatmapImportController::IsOffered() {
  return PlayerDataStore::IsDebugMode && !engine::Services::Device().IsMobile();
}

void BeatmapImportController::OnEnable() {
  const LevelController* level = LevelController::ins.Get();
  // Without a level controller the screen counts as plain free play, so the row shows.
  if (engine::GameObject* row = ownSongsRow.Get())
    row->SetActive(!level || level->gameMode == GameMode::FreePlay);
  if (engine::GameObject* button = importButton.Get()) button->SetActive(IsOffered());
  // A popup left open on an earlier visit does not greet the player again.
  if (FilePathPopup* shown = filePopup.Get()) shown->Close();
}

void BeatmapImportController::OnClickImportBeatmap() {
  FilePathPopup* popup = filePopup.Get();
  // The offer is tested again here, so the click does nothing where the button should be hidden.
  if (!IsOffered() || !popup) return;
  popup->Pick(kChooserTitle, "Type the path of a beatmap file",
              [self = engine::Ref<BeatmapImportController>(this)](const std::string& path) {
                // The path can arrive after this screen has gone; the reference is then null and
                // nothing is imported.
                if (BeatmapImportController* live = self.Get()) live->ImportFile(path);
              });
}

void BeatmapImportController::ImportFile(const std::string& path) {
  engine::Result<ImportedSong> imported = BeatmapImport::Import(path, engine::DataFolder::Path(), mixer);
  FilePathPopup* popup = filePopup.Get();
  if (!imported) {
    // The popup stays open with the reason. If its path field was in use, the player can correct
    // the path and confirm again.
    if (popup) popup->ShowError(kChooserTitle, imported.ErrorMessage());
    return;
  }
  if (popup) popup->Close();
  // A failed voices mix does not fail the import: the song is kept and the reason goes to the log.
  if (!imported->mixError.empty()) engine::Log::Warning("Imported without voices: " + imported->mixError);
  LevelController* level = LevelController::ins.Get();
  // Comes before the list is prepared below, so that the rebuilt list can include the new song.
  if (level) level->RefreshImportedSongs();
  if (ToastManager* toasts = ToastManager::Instance())
    (void)toasts->showToast("Imported \"" + imported->songName + "\"");
  FreePlayController* freePlay = freePlayController.Get();
  ListSongController* list = freePlay ? freePlay->listSongController.Get() : nullptr;
  if (!list) return;
  // The newest import is the list's last row.
  list->PrepareListSong();
  // The largest int lies beyond any real row, so it asks for the end of the list without knowing
  // its length.
  freePlay->SelectListSong(SongListKind::ALL_SONGS, true, "", std::numeric_limits<int>::max());
}

}  // namespace tapline
