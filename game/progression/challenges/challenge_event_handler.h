#pragma once

#include <memory>

#include "engine/core/component_type.h"
#include "game/progression/challenges/challenge_bus_handler.h"

namespace tapline {

// Decides a challenge play: a running play the playing step can no longer pass breaks the challenge (a
// ChallengeActivity for the game controller, on a later dispatch); a finished song passes the step or is
// reported as missed. It keeps no state, so each running report after a break breaks it once more.
class ChallengeEventHandler : public ChallengeBusHandler {
 public:
  static void Describe(engine::TypeBuilder<ChallengeEventHandler>& type);

  engine::Status Handle(const std::shared_ptr<IGameActivity>& activity) override;
  const HandledActivitiesAttribute& HandledActivities() const override;
};

}  // namespace tapline
