#pragma once

#include <vector>

#include "engine/core/component_type.h"
#include "game/core/difficult_mode.h"
#include "game/core/logic_trigger.h"

namespace tapline {

// A logic trigger that, when it starts, fires its trigger list (after its delay) when the level's current
// difficulty is one of `difficultyLevels`; its start list never runs.
class DifficultyTrigger : public LogicTrigger {
 public:
  std::vector<DifficultMode> difficultyLevels;

  static void Describe(engine::TypeBuilder<DifficultyTrigger>& type);

  void Start() override;
};

}  // namespace tapline
