#include "game/scenes/game_scenes.h"

namespace tapline {

// Each screen family adds its scene and templates here as it is built.
void RegisterGameContent() {}

}  // namespace tapline
