#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/core/game_static_store.h"
#include "game/gameplay/game_controller.h"

namespace tapline {

// The scene holder through which components reach the running game controller
// (`GameStatic::ins->gameController`), over the key builders and song-progress preferences of
// GameStaticStore. `ins` is the holder that woke last and reads null once that holder is destroyed.
class GameStatic : public engine::Component, public GameStaticStore {
 public:
  inline static engine::Ref<GameStatic> ins;
  // Set in the scene on the holder of each game scene.
  engine::Ref<GameController> gameController;

  static void Describe(engine::TypeBuilder<GameStatic>& type);
  void Awake() override;
  // The running game controller: null without a holder or with none in it.
  static GameController* RunningController();
};

}  // namespace tapline
