/*
 * Switches its own object on or off at start from a configuration value, and opens the configured
 * page on request.
 */
#include "game/ui/popups/dialogs/customer_support_button.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/services/services.h"
#include "game/core/game_config.h"

namespace tapline {

void CustomerSupportButton::Start() {
  GetGameObject()->SetActive(GameConfig::IS_CALL_API_REQUEST > 0);
}

void CustomerSupportButton::OpenDiscord() {
  // A failed opening is only logged; the player gets no message from here.
  if (engine::Status opened = engine::Services::Urls().Open(GameConfig::DISCORD_URL); !opened)
    engine::Log::Warning("Support link not opened: " + opened.ErrorMessage());
}

void CustomerSupportButton::Describe(engine::TypeBuilder<CustomerSupportButton>& type) {
  type.Operation("OpenDiscord", &CustomerSupportButton::OpenDiscord);
}

}  // namespace tapline
