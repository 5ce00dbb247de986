#pragma once

#include <array>

#include "game/scenes/game_scene.h"

namespace tapline {

class ShottingGameController;

// The built-in guns, in the chooser's order.
inline constexpr std::array<const char*, 3> kBuiltInGunIds{"gun-1", "gun-2", "gun-3"};

// The "ShottingGame" scene: the game scene for the level controller's current song played by
// ShottingGameController (or the subclass `addController` adds), with a gun container and the gun
// configuration beside it.
GameScene ComposeShottingGame(AddGameController addController = nullptr);
// Registers the scene, the gun templates under "Prefabs/Guns/" and the types they name.
void RegisterShootingContent();

}  // namespace tapline
