#include "game/scenes/game_scenes.h"

#include "engine/core/layers.h"

namespace tapline {

void RegisterGameContent() {
  // The game's own layers: the stage, drawn by the stage camera, and the lucky items.
  engine::Layers::Define(8, "Map");
  engine::Layers::Define(9, "DerodEded");
  // Each screen family adds its scene and templates here as it is built.
}

}  // namespace tapline
