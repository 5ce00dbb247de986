/*
 * Sends the typed backup id to the backup client and reacts to its answer. The field's listener
 * and Show both go through OnBackupIdChanged, which keeps the restore button in step with the
 * text. A press turns the button off and starts the request; success reloads the current scene,
 * while failure leaves the popup open for another try.
 */
#include "game/menus/home/restore_game_data_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/backup/backup_client.h"
#include "game/net/application_client.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {

void RestoreGameDataPopup::OnEnable() {
  // OnEnable runs at each activation, so without this flag every showing would add one more
  // listener.
  if (subscribed_) return;
  subscribed_ = true;
  if (engine::InputField* field = backupDataId.Get()) {
    engine::Ref<RestoreGameDataPopup> self(this);
    field->onValueChanged.AddListener([self](const std::string& text) {
      if (RestoreGameDataPopup* popup = self.Get()) popup->OnBackupIdChanged(text);
    });
  }
}

void RestoreGameDataPopup::Show() {
  GetGameObject()->SetActive(true);
  // The listener reports only changes, so text already in the field, or a button still off from an
  // earlier press, needs this direct check.
  if (engine::InputField* field = backupDataId.Get()) OnBackupIdChanged(field->Text());
}

void RestoreGameDataPopup::OnBackupIdChanged(const std::string& text) {
  if (engine::Button* button = restoreButton.Get()) button->SetInteractable(!text.empty());
}

void RestoreGameDataPopup::OnRestoreDataButtonClicked() {
  engine::InputField* field = backupDataId.Get();
  if (!field) return;
  // Off before the request goes out, so a second press cannot send the same id again while the
  // answer is pending.
  if (engine::Button* button = restoreButton.Get()) button->SetInteractable(false);
  // The answer may arrive after the popup is gone. Both callbacks look it up through this
  // reference and do nothing if it no longer resolves, so neither the message nor the reload
  // happens then.
  engine::Ref<RestoreGameDataPopup> self(this);
  // The id as typed: no trimming, no change of case.
  ApplicationClient::Instance()->Client<BackupClient>().Restore(
      field->Text(),
      [self] {
        if (RestoreGameDataPopup* popup = self.Get()) popup->OnRestoreSucceeded();
      },
      [self] {
        if (RestoreGameDataPopup* popup = self.Get()) popup->OnRestoreFailed();
      });
}

void RestoreGameDataPopup::OnRestoreSucceeded() {
  if (engine::Button* button = restoreButton.Get()) button->SetInteractable(true);
  TranslatedToast::ShowById("text_3027", "Restore data successfully!");
  // Loading the active scene again by name makes its objects start anew after the restore.
  engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}

// The field is left alone, so the same id can be sent again at once.
void RestoreGameDataPopup::OnRestoreFailed() {
  if (engine::Button* button = restoreButton.Get()) button->SetInteractable(true);
  TranslatedToast::ShowById("text_3028", "Failed to restore data! Your backup data id may be expired.");
}

void RestoreGameDataPopup::Describe(engine::TypeBuilder<RestoreGameDataPopup>& type) {
  type.Field("backupDataId", &RestoreGameDataPopup::backupDataId)
      .Field("restoreButton", &RestoreGameDataPopup::restoreButton)
      .Operation("Show", &RestoreGameDataPopup::Show)
      .Operation("OnRestoreDataButtonClicked", &RestoreGameDataPopup::OnRestoreDataButtonClicked);
}

}  // namespace tapline
