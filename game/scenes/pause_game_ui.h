#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace tapline {

class GameController;
struct GameScene;

// The pause panel: its replay button plays the song again from a fresh load, with no boost item kept. The
// pause button and the panel's resume and exit buttons are the HUD's (GameUI).
class PauseGameUI : public engine::Component {
 public:
  engine::Ref<GameController> controller;

  void OnBtnReplayClick();

 private:
  engine::Routine PauseReplayRoutine();
};

// Places the pause button in the HUD's top corner and the hidden panel over the field.
PauseGameUI* ComposePauseGameUI(GameScene& scene);

}  // namespace tapline
