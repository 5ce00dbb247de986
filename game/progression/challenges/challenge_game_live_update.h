#pragma once

#include <memory>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/ui_text.h"
#include "game/progression/challenges/challenge_bus_handler.h"

namespace tapline {

// The in-play text of the step being played: its progress lines at their starting values when the scene
// starts, then for the record of every running-play report.
class ChallengeGameLiveUpdate : public ChallengeBusHandler {
 public:
  engine::Ref<engine::UiText> txtChallengeGameInformation;

  static void Describe(engine::TypeBuilder<ChallengeGameLiveUpdate>& type);

  void Start() override;
  engine::Status Handle(const std::shared_ptr<IGameActivity>& activity) override;
  const HandledActivitiesAttribute& HandledActivities() const override;
};

}  // namespace tapline
