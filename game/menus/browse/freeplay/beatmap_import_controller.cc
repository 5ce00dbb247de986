#include "game/menus/browse/freeplay/beatmap_import_controller.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/services/device.h"
#include "engine/services/file_picker.h"
#include "engine/services/services.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/beatmap_import.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_list_kind.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline {

void BeatmapImportController::Describe(engine::TypeBuilder<BeatmapImportController>& type) {
  type.Field("ownSongsRow", &BeatmapImportController::ownSongsRow)
      .Field("importButton", &BeatmapImportController::importButton)
      .Field("popup", &BeatmapImportController::popup)
      .Field("messageText", &BeatmapImportController::messageText)
      .Field("pathRow", &BeatmapImportController::pathRow)
      .Field("pathField", &BeatmapImportController::pathField)
      .Field("freePlayController", &BeatmapImportController::freePlayController)
      .Operation("OnClickImportBeatmap", &BeatmapImportController::OnClickImportBeatmap)
      .Operation("OnClickImportPath", &BeatmapImportController::OnClickImportPath)
      .Operation("OnClickClose", &BeatmapImportController::OnClickClose);
}

bool BeatmapImportController::IsOffered() {
  return PlayerDataStore::IsDebugMode && !engine::Services::Device().IsMobile();
}

void BeatmapImportController::OnEnable() {
  const LevelController* level = LevelController::ins.Get();
  if (engine::GameObject* row = ownSongsRow.Get())
    row->SetActive(!level || level->gameMode == GameMode::FreePlay);
  if (engine::GameObject* button = importButton.Get()) button->SetActive(IsOffered());
  if (engine::GameObject* shown = popup.Get()) shown->SetActive(false);
}

void BeatmapImportController::OnClickImportBeatmap() {
  if (!IsOffered()) return;
  engine::FilePicker& picker = engine::FilePicker::Current();
  if (!picker.IsAvailable()) {
    ShowPopup("Type the path of a beatmap file", true);
    return;
  }
  picker.PickFile(kChooserTitle,
                  [self = engine::Ref<BeatmapImportController>(this)](std::optional<std::string> path) {
                    BeatmapImportController* live = self.Get();
                    if (live && path) live->ImportFile(*path);
                  });
}

void BeatmapImportController::OnClickImportPath() {
  const engine::InputField* field = pathField.Get();
  if (!field || field->Text().empty()) return;
  ImportFile(field->Text());
}

void BeatmapImportController::OnClickClose() {
  if (engine::GameObject* shown = popup.Get()) shown->SetActive(false);
}

void BeatmapImportController::ImportFile(const std::string& path) {
  engine::Result<ImportedSong> imported = BeatmapImport::Import(path, engine::DataFolder::Path(), mixer);
  if (!imported) {
    const bool withPath = pathRow && pathRow->ActiveSelf() && popup && popup->ActiveSelf();
    ShowPopup(imported.ErrorMessage(), withPath);
    return;
  }
  OnClickClose();
  if (!imported->mixError.empty()) engine::Log::Warning("Imported without voices: " + imported->mixError);
  LevelController* level = LevelController::ins.Get();
  if (level) level->RefreshImportedSongs();
  if (ToastManager* toasts = ToastManager::Instance())
    (void)toasts->showToast("Imported \"" + imported->songName + "\"");
  FreePlayController* freePlay = freePlayController.Get();
  ListSongController* list = freePlay ? freePlay->listSongController.Get() : nullptr;
  if (!list) return;
  // The newest import is the list's last row.
  list->PrepareListSong();
  freePlay->SelectListSong(SongListKind::ALL_SONGS, true, "", std::numeric_limits<int>::max());
}

void BeatmapImportController::ShowPopup(const std::string& message, bool withPath) {
  if (engine::UiText* text = messageText.Get()) text->SetText(message);
  if (engine::GameObject* row = pathRow.Get()) row->SetActive(withPath);
  if (engine::GameObject* shown = popup.Get()) shown->SetActive(true);
}

}  // namespace tapline
