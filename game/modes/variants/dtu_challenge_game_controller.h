#pragma once

#include "engine/core/component_type.h"
#include "game/modes/note_up/dtu_game_controller.h"
#include "game/modes/variants/challenge_play.h"

namespace tapline {

// The controller of the note-up challenge scene: notes rise to the perfect line near the top, under the
// challenge rules; a break is also written to the debug log.
class DTUChallengeGameController : public ChallengePlay<DTUChallengeGameController, DTUGameController> {
 public:
  static constexpr const char* kSceneName = SceneController::SCENE_GAME_CHALLENGE_NOTE_UP;

  static void Describe(engine::TypeBuilder<DTUChallengeGameController>& type);

 protected:
  void OnBroken() override;
  float ModeSelectWait() const override;
};

}  // namespace tapline
