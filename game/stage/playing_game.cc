/*
 * Finds the current game through an installed lookup function or a remembered object key.
 */
#include "game/stage/playing_game.h"

namespace tapline {

PlayingGame* PlayingGame::OfScene() {
  return sceneGameLookup ? sceneGameLookup() : nullptr;
}

PlayingGame* PlayingGame::Latest() {
  return dynamic_cast<PlayingGame*>(engine::ObjectTable::Resolve(latest_));
}

void PlayingGame::BecomeLatest(const engine::Object& controller) {
  latest_ = controller.Key();
}

void PlayingGame::StopBeingLatest(const engine::Object& controller) {
  // A newer controller may already hold the key, so an older one leaving must not clear it.
  if (latest_ == controller.Key()) latest_ = {};
}

}  // namespace tapline
