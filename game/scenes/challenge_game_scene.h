#pragma once

#include "game/scenes/game_scene.h"

namespace tapline {

// The "GameChallenge" and "GameChallengeDownToUp" scenes: the game scene of the level controller's current
// song under the challenge controller of the travel's layout, with the challenge play's two bus handlers and
// the step's live progress text.
void ComposeChallengeGameScene(NoteTravel travel);
void RegisterChallengeGameContent();

}  // namespace tapline
