#pragma once

#include "engine/core/component_type.h"
#include "game/modes/shooting/shotting_game_controller.h"
#include "game/modes/variants/challenge_play.h"

namespace tapline {

// The controller of the shooting challenge scene: the gun-sight play under the challenge rules. The game
// mode stays Challenge while it plays (the shooting start sets its own), presses on empty lanes are not
// reported, and a break is also written to the debug log.
class ShootingChallengeGameController
    : public ChallengePlay<ShootingChallengeGameController, ShottingGameController> {
 public:
  static constexpr const char* kSceneName = SceneController::SCENE_GAME_CHALLENGE_SHOOTING_GAME;

  static void Describe(engine::TypeBuilder<ShootingChallengeGameController>& type);

 protected:
  void OnBroken() override;
  void AfterBaseStart() override;
  bool ReportsEmptyPresses() const override { return false; }
  float ModeSelectWait() const override;
};

}  // namespace tapline
