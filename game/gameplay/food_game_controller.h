#pragma once

#include "game/gameplay/game_controller.h"

namespace tapline {

// The controller of the food mode. So far: the type the notes test for, since a held long note gives no
// health bonus while it runs the song.
class FoodGameController : public GameController {};

}  // namespace tapline
