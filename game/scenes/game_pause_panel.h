#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace tapline {

class GameController;
struct GameScene;

// The game scene's pause button and panel until the HUD brings its own: the button halts play and the
// clock, the panel's buttons resume through an interstitial, restart the song or leave for the menus.
class GamePausePanel : public engine::Component {
 public:
  engine::Ref<GameController> controller;
  // The panel with its play, restart and exit buttons; hidden while playing.
  engine::Ref<engine::GameObject> panel;

  void OnPauseClick();
  void OnPlayClick();
  void OnRestartClick();
  void OnExitClick();

 private:
  engine::Routine RestartCor();
};

// Places the pause button in the HUD's top corner and the hidden panel over the field.
GamePausePanel* ComposeGamePausePanel(GameScene& scene);

}  // namespace tapline
