#pragma once

#include "game/scenes/game_scene.h"

namespace tapline {

// The "GameChallenge" and "GameChallengeDownToUp" scenes: the game scene of the level controller's current
// song under the challenge controller of the travel's layout, with the challenge play's two bus handlers and
// the step's live progress text; the pause panel's Exit leaves by the controller's GoToModeSelect.
void ComposeChallengeGameScene(NoteTravel travel);
// "GameChallengeShooting": the shooting scene under its challenge controller, with the same parts.
void ComposeChallengeShootingScene();
void RegisterChallengeGameContent();
// Registers "GameChallengeShooting"; after the scene names' fallbacks, as the shooting scene's own.
void RegisterChallengeShootingScene();

}  // namespace tapline
