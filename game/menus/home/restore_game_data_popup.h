#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

namespace tapline {

// Takes a typed backup id and restores its progress onto this device. The restore button is on exactly
// while the id is not empty (spaces count, the id is sent as typed), and off from a press until the
// answer, the next edit or the next showing.
class RestoreGameDataPopup : public engine::Component {
 public:
  engine::Ref<engine::InputField> backupDataId;
  engine::Ref<engine::Button> restoreButton;

  void OnEnable() override;
  void Show();
  void OnRestoreDataButtonClicked();
  void OnBackupIdChanged(const std::string& text);

  static void Describe(engine::TypeBuilder<RestoreGameDataPopup>& type);

 private:
  void OnRestoreSucceeded();
  void OnRestoreFailed();

  bool subscribed_ = false;
};

}  // namespace tapline
