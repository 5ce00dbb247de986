/*
 * Seeds the handler with the current health fraction, so the range the stage starts in does not
 * fire on the first report; without a controller or a fraction, lastValue keeps its 0.
 */
#include "game/stage/game_health_change_event_handler.h"

#include "game/stage/playing_game.h"

namespace tapline {

void GameHealthChangeEventHandler::Describe(engine::TypeBuilder<GameHealthChangeEventHandler>& type) {
  type.Inherit<GameValueChangeEventHandler>();
}

void GameHealthChangeEventHandler::Start() {
  const PlayingGame* game = PlayingGame::Latest();
  if (const std::optional<float> fraction = game ? game->HealthFraction() : std::nullopt)
    lastValue = *fraction;
}

}  // namespace tapline
