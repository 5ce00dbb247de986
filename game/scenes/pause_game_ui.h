#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace tapline {

class GameController;
struct GameScene;

// The pause panel: its replay button plays the song again from a fresh load, with no boost item kept. Until
// the HUD brings its own, it also holds the pause button and the panel's resume (through an interstitial)
// and exit buttons.
class PauseGameUI : public engine::Component {
 public:
  engine::Ref<GameController> controller;
  // The panel with its play, restart and exit buttons; hidden while playing.
  engine::Ref<engine::GameObject> panel;

  void OnPauseClick();
  void OnPlayClick();
  void OnBtnReplayClick();
  void OnExitClick();

 private:
  engine::Routine PauseReplayRoutine();
};

// Places the pause button in the HUD's top corner and the hidden panel over the field.
PauseGameUI* ComposePauseGameUI(GameScene& scene);

}  // namespace tapline
