#pragma once

namespace tapline {

class FreePlayController;

// The scene the character test starts from ("SelectCharacter"): its title and back button, the character
// list over the screen and the detail panel with a character's songs over it.
void ComposeSelectCharacter();
// The second character test's rows in the free-play screen's list, shown while it opens in that mode.
void ComposeCharacterTestV2SongList(FreePlayController& freePlay);
// Registers the types that the scene and its templates name.
void RegisterCharacterTestContent();

}  // namespace tapline
