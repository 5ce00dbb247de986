#pragma once

#include "engine/core/component_type.h"
#include "game/stage/game_value_change_event_handler.h"

namespace tapline {

// The stage's reaction to the health: fires the trigger of the range that a new health fraction (of the
// maximum) enters, once on entry.
class GameHealthChangeEventHandler : public GameValueChangeEventHandler {
 public:
  static void Describe(engine::TypeBuilder<GameHealthChangeEventHandler>& type);
  // Takes the running controller's health fraction as its last value.
  void Start() override;
  void OnGameValueChange(float value) override { RaiseOnEntry(value); }
};

}  // namespace tapline
