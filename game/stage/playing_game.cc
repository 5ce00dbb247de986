#include "game/stage/playing_game.h"

#include "game/core/game_static_store.h"

namespace tapline {

PlayingGame* PlayingGame::OfScene() {
  const GameStatic* holder = GameStatic::ins.Get();
  return holder ? dynamic_cast<PlayingGame*>(engine::ObjectTable::Resolve(holder->gameController.Key()))
                : nullptr;
}

PlayingGame* PlayingGame::Latest() {
  return dynamic_cast<PlayingGame*>(engine::ObjectTable::Resolve(latest_));
}

void PlayingGame::BecomeLatest(const engine::Object& controller) {
  latest_ = controller.Key();
}

void PlayingGame::StopBeingLatest(const engine::Object& controller) {
  if (latest_ == controller.Key()) latest_ = {};
}

}  // namespace tapline
