/*
 * Shows, copies and uploads under the id kept in the player selections, which each action reads
 * afresh through DeviceBackupId. The upload's two callbacks are static and hold only a reference
 * to the pressed button, so they need nothing from the popup when the answer arrives. Both turn
 * the button on again and show a toast; success also loads the active scene again.
 */
#include "game/menus/home/backup_game_data_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/services/services.h"
#include "game/backup/backup_client.h"
#include "game/net/application_client.h"
#include "game/storage/storage_registry.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {
namespace {

std::string DeviceBackupId() {
  return StorageRegistry::Instance().PlayerSelections().BackupDataId();
}

}  // namespace

void BackupGameDataPopup::Show() {
  if (engine::UiText* label = backupDataId.Get()) label->SetText(DeviceBackupId());
  GetGameObject()->SetActive(true);
}

void BackupGameDataPopup::OnCopyIdButtonClicked() {
  // The stored id, not the label: the label is only what was shown.
  engine::Services::Device().SetClipboardText(DeviceBackupId());
  TranslatedToast::ShowById("text_3026", "Copied to clipboard!");
}

void BackupGameDataPopup::OnBackupDataButtonClicked(engine::Button* button) {
  engine::Ref<engine::Button> pressed(button);
  // Off before the request goes out, so a second press cannot start another upload meanwhile. A
  // null button is accepted: the upload still runs.
  if (button) button->SetInteractable(false);
  ApplicationClient::Instance()->Client<BackupClient>().Backup(
      DeviceBackupId(), [pressed](const GeneralResponse& response) { OnBackupSucceeded(pressed, response); },
      [pressed] { OnBackupFailed(pressed); });
}

void BackupGameDataPopup::OnBackupSucceeded(engine::Ref<engine::Button> button, const GeneralResponse&) {
  // The button may be gone by the time the answer comes, so the reference is checked first.
  if (engine::Button* shown = button.Get()) shown->SetInteractable(true);
  TranslatedToast::ShowById("text_3007", "Successfully");
  // The uploaded progress is gone from the device: every screen shows it anew.
  engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}

void BackupGameDataPopup::OnBackupFailed(engine::Ref<engine::Button> button) {
  if (engine::Button* shown = button.Get()) shown->SetInteractable(true);
  TranslatedToast::ShowById("text_3008", "Failed");
}

void BackupGameDataPopup::Describe(engine::TypeBuilder<BackupGameDataPopup>& type) {
  type.Field("backupDataId", &BackupGameDataPopup::backupDataId)
      .Operation("Show", &BackupGameDataPopup::Show)
      .Operation("OnCopyIdButtonClicked", &BackupGameDataPopup::OnCopyIdButtonClicked)
      .Operation("OnBackupDataButtonClicked", &BackupGameDataPopup::OnBackupDataButtonClicked);
}

}  // namespace tapline
