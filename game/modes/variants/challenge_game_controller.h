#pragma once

#include "engine/core/component_type.h"
#include "game/gameplay/game_controller.h"
#include "game/modes/variants/challenge_play.h"

namespace tapline {

// The controller of the challenge game scene: the standard play under the challenge rules.
class ChallengeGameController : public ChallengePlay<ChallengeGameController, GameController> {
 public:
  static void Describe(engine::TypeBuilder<ChallengeGameController>& type);
};

}  // namespace tapline
