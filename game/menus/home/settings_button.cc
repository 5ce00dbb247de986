/*
 * Forwards a click to SettingController::ShowPanel and keeps no state of its own.
 */
#include "game/menus/home/settings_button.h"

#include "game/menus/home/setting_controller.h"

namespace tapline {

void SettingsButton::Describe(engine::TypeBuilder<SettingsButton>& type) {
  type.Operation("OnClick", &SettingsButton::OnClick);
}

void SettingsButton::OnClick() {
  SettingController::ShowPanel();
}

}  // namespace tapline
