#pragma once

#include "engine/core/component_type.h"
#include "game/stage/game_value_change_event_handler.h"

namespace tapline {

// The stage's reaction to the accuracy: fires the trigger of the range that a new accuracy enters, once
// on entry.
class GameAccuracyHandler : public GameValueChangeEventHandler {
 public:
  static void Describe(engine::TypeBuilder<GameAccuracyHandler>& type);
  // Takes the running controller's accuracy as its last value.
  void Start() override;
  void OnGameValueChange(float value) override { RaiseOnEntry(value); }
};

}  // namespace tapline
