/*
 * Sets the button's visibility once, at start, by whether a policy address is configured, and
 * passes that same address to the customer support link opener on a click.
 */
#include "game/menus/home/privacy_policy_ui.h"

#include "engine/core/game_object.h"
#include "game/core/game_config.h"
#include "game/menus/home/customer_support_controller.h"

namespace tapline {

void PrivacyPolicyUI::Start() {
  GetGameObject()->SetActive(!GameConfig::PRIVACY_POLICY_URL.empty());
}

void PrivacyPolicyUI::OnClick() {
  CustomerSupportController::OpenLink(GameConfig::PRIVACY_POLICY_URL);
}

void PrivacyPolicyUI::Describe(engine::TypeBuilder<PrivacyPolicyUI>& type) {
  type.Operation("OnClick", &PrivacyPolicyUI::OnClick);
}

}  // namespace tapline
