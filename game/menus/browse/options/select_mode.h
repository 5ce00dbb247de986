#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/data/event_list.h"
#include "game/catalogue/difficult_mode.h"

namespace tapline {

// The difficulty selector. So far the one current difficulty it shares with the level selection: it takes
// LevelController::gameDifficultMode whenever it is enabled and writes every change back, so a difficulty
// chosen on one screen is the one shown on the next.
class SelectMode : public engine::Component {
 public:
  DifficultMode currentDifficultMode = DifficultMode::normal;
  // Runs with the new difficulty after each change.
  engine::EventList<int> onDifficultyChanged;

  static void Describe(engine::TypeBuilder<SelectMode>& type);

  void OnEnable() override;
  // Takes a DifficultMode value; one outside easy..hell is ignored (logged).
  void SelectDifficulty(int difficulty);
};

}  // namespace tapline
