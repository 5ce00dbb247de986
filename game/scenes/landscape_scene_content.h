#pragma once

#include "game/scenes/game_scene.h"

namespace tapline {

// The "GameLandscape" scene: the game scene of the level controller's current song on a wide screen under
// the sideways controller, with every control mode's lanes, mode 3's strips and mode 4's button panel.
GameScene ComposeLandscapeGameScene(const Song* song);
void RegisterLandscapeContent();

}  // namespace tapline
