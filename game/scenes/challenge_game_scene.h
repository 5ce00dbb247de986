#pragma once

namespace tapline {

// The "GameChallenge" scene: the game scene of the level controller's current song under the challenge
// game controller, with the challenge play's two bus handlers and the step's live progress text.
void ComposeChallengeGameScene();
void RegisterChallengeGameContent();

}  // namespace tapline
