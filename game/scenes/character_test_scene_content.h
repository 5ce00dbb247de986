#pragma once

namespace tapline {

class CharacterTestSimulatorGameController;
class CharacterTestSimulatorGameControllerV2;

// The character test's play scene "GameCharTestSimulator": the game scene with the character test's
// controller, silent song clock, HUD line and still health bar, for the level's current song.
CharacterTestSimulatorGameController* ComposeCharacterTestSimulator();

// "GameCharTestSimulatorV2": the game scene with the second test's controller and excerpt clock, and the
// object the character stands alone under.
CharacterTestSimulatorGameControllerV2* ComposeCharacterTestSimulatorV2();

// Registers both scenes and the templates of the characters under test ("chars_test_sim/" + id).
void RegisterCharacterTestSimulatorContent();

}  // namespace tapline
