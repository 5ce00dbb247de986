/*
 * Seeds the handler's last value from the running controller's health bar.
 */
#include "game/gameplay/hud/game_health_change_event_handler.h"

#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/health_bar.h"

namespace tapline {

void GameHealthChangeEventHandler::Describe(engine::TypeBuilder<GameHealthChangeEventHandler>& type) {
  type.Inherit<GameValueChangeEventHandler>();
}

void GameHealthChangeEventHandler::Start() {
  const GameController* controller = GameController::THIS.Get();
  const HealthBar* bar = controller ? controller->healthBar.Get() : nullptr;
  // The test for a positive maximum keeps out a division by zero; when it fails, the last value
  // stays as it was.
  if (bar && bar->MAX_HEALTH > 0) lastValue = bar->currentHealth / bar->MAX_HEALTH;
}

}  // namespace tapline
