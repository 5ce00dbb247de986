#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/net/http/extended_request.h"

namespace tapline {

// Shows this device's backup id, copies it, and uploads the player's progress under it. The upload
// button stays off from a press until the service answered; an accepted upload reloads the scene, since
// the uploaded progress has left the device.
class BackupGameDataPopup : public engine::Component {
 public:
  engine::Ref<engine::UiText> backupDataId;

  void Show();
  void OnCopyIdButtonClicked();
  void OnBackupDataButtonClicked(engine::Button* button);

  static void Describe(engine::TypeBuilder<BackupGameDataPopup>& type);

 private:
  static void OnBackupSucceeded(engine::Ref<engine::Button> button, const GeneralResponse& response);
  static void OnBackupFailed(engine::Ref<engine::Button> button);
};

}  // namespace tapline
