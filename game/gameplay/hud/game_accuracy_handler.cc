#include "game/gameplay/hud/game_accuracy_handler.h"

#include "game/gameplay/game_controller.h"

namespace tapline {

void GameAccuracyHandler::Describe(engine::TypeBuilder<GameAccuracyHandler>& type) {
  type.Field("listEvents", &GameAccuracyHandler::listEvents);
}

void GameAccuracyHandler::Start() {
  if (const GameController* controller = GameController::THIS.Get()) lastValue = controller->GetAccuracy();
}

void GameAccuracyHandler::OnGameValueChange(float value) {
  GameValueChangeEventData* before = RangeOf(lastValue);
  GameValueChangeEventData* after = RangeOf(value);
  if (after && after != before) after->trigger.Invoke();
  lastValue = value;
}

GameValueChangeEventData* GameAccuracyHandler::RangeOf(float value) {
  for (GameValueChangeEventData& range : listEvents)
    if (range.min <= value && value < range.max) return &range;
  return nullptr;
}

}  // namespace tapline
