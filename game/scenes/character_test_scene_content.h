#pragma once

namespace tapline {

class CharacterTestSimulatorGameController;

// The character test's play scene "GameCharTestSimulator": the game scene with the character test's
// controller, silent song clock, HUD line and still health bar, for the level's current song.
CharacterTestSimulatorGameController* ComposeCharacterTestSimulator();

// Registers that scene and the templates of the characters under test ("chars_test_sim/" + id).
void RegisterCharacterTestSimulatorContent();

}  // namespace tapline
