#pragma once

#include "engine/core/game_object.h"
#include "game/rewards/gacha/gacha_controller.h"

namespace tapline {

// The gacha buttons' picture: a capsule machine.
inline constexpr const char* kGachaButtonPicture = "Sprites/Icons/gacha/machine";

// Registers the gacha records, so the catalogue's documents can name and refer to them, the gacha
// components and the default popup template "gacha/GachaPopup".
void RegisterGachaContent();

// A gacha controller of the screen being composed, on the built-in catalogue, showing `button` (none: a
// panel's own button calls it) while a gacha is open.
GachaController* ComposeGachaController(engine::GameObject* button);

}  // namespace tapline
