#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/routine.h"

namespace tapline {

struct GameScene;
enum class NoteTravel;

// On the pause panel: its replay button plays the song again from a fresh load, with no boost item kept
// and the game clock running again. The panel's pause, resume and exit buttons are the HUD's.
class PauseGameUI : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PauseGameUI>& type) {
    type.Operation("OnBtnReplayClick", &PauseGameUI::OnBtnReplayClick);
  }

  void OnBtnReplayClick();

 private:
  engine::Routine PauseReplayRoutine();
};

// Places the pause button in the HUD's top corner (ComposePauseButton; which corner depends on where the
// notes' travel puts the health bar) and the hidden panel, with its play, restart and exit buttons, over the
// field.
PauseGameUI* ComposePauseGameUI(GameScene& scene, NoteTravel travel);

}  // namespace tapline
