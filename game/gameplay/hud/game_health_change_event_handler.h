#pragma once

#include "engine/core/component_type.h"
#include "game/gameplay/hud/game_accuracy_handler.h"

namespace tapline {

// The stage's reaction to the health: fires the trigger of the range that a new health fraction (of the
// maximum) enters. Shares the accuracy handler's range rule.
class GameHealthChangeEventHandler : public GameAccuracyHandler {
 public:
  static void Describe(engine::TypeBuilder<GameHealthChangeEventHandler>& type);
  // Takes the running controller's health fraction as its last value.
  void Start() override;
};

}  // namespace tapline
