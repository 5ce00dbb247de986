/*
 * Gives PlayingGame a lookup for the scene's GameController, resolved afresh on each call and null
 * while there is no live GameStatic.
 */
#include "game/gameplay/game_static.h"

namespace tapline {

void GameStatic::Describe(engine::TypeBuilder<GameStatic>& type) {
  type.Field("gameController", &GameStatic::gameController);
}

void GameStatic::Awake() {
  ins = this;
  PlayingGame::sceneGameLookup = []() -> PlayingGame* { return RunningController(); };
}

GameController* GameStatic::RunningController() {
  const GameStatic* holder = ins.Get();
  return holder ? holder->gameController.Get() : nullptr;
}

}  // namespace tapline
