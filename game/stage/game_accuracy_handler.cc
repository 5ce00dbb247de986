/*
 * Seeds the handler with the running controller's accuracy, so the range holding that value does
 * not fire on the first report.
 */
#include "game/stage/game_accuracy_handler.h"

#include "game/stage/playing_game.h"

namespace tapline {

void GameAccuracyHandler::Describe(engine::TypeBuilder<GameAccuracyHandler>& type) {
  type.Inherit<GameValueChangeEventHandler>();
}

void GameAccuracyHandler::Start() {
  if (const PlayingGame* game = PlayingGame::Latest()) lastValue = game->GetAccuracy();
}

}  // namespace tapline
