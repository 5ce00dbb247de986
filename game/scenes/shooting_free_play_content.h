#pragma once

namespace tapline {

class FreePlayController;
class SelectGunController;

// The shooting mode's parts of the shared free-play screen: its song row (ShottingGameSongUI) chosen while
// the shooting mode lists, and, shown only then, the Guns button with its gun chooser over the screen.
// Call once the screen's list has its free-play templates.
SelectGunController* ComposeShootingFreePlay(FreePlayController* freePlay);
// Registers the types those parts name.
void RegisterShootingFreePlayContent();

}  // namespace tapline
