#pragma once

namespace tapline {

// The scene the character test starts from ("SelectCharacter"): its title and back button, the character
// list over the screen and the detail panel with a character's songs over it.
void ComposeSelectCharacter();
// Registers the types that the scene and its templates name.
void RegisterCharacterTestContent();

}  // namespace tapline
