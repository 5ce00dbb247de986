/*
 * Seeds the last value from the running controller's accuracy when the handler starts; with no
 * controller, the value stays as it was.
 */
#include "game/gameplay/hud/game_accuracy_handler.h"

#include "game/gameplay/game_controller.h"

namespace tapline {

void GameAccuracyHandler::Describe(engine::TypeBuilder<GameAccuracyHandler>& type) {
  type.Inherit<GameValueChangeEventHandler>();
}

void GameAccuracyHandler::Start() {
  if (const GameController* controller = GameController::THIS.Get()) lastValue = controller->GetAccuracy();
}

}  // namespace tapline
