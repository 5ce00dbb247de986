#pragma once

#include "engine/routine/routine.h"
#include "game/core/scene_controller.h"

namespace tapline {

// The controller of the scene that holds a song played inside its own stage (the loop-mixing games).
// For now only the way back to the menus, which the level controller also takes when it has no song to
// enter.
class GameContainerController : public SceneController {
 public:
  // Stops the music, shows the loading indicator, then leaves for the mode select (after an
  // interstitial when one is shown).
  void GoToHome() override;

 private:
  engine::Routine GoToHomeCor();
};

}  // namespace tapline
