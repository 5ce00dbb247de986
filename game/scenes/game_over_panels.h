#pragma once

namespace tapline {

struct GameScene;

// The losing side of the game scene: the pre-game-over sequence, the empty bar leading to it, the
// game-over panel (on a canvas in front of the lane camera, so the character slides in world units) and
// the two revive panels on the HUD.
void ComposeGameOverPanels(GameScene& scene);

}  // namespace tapline
