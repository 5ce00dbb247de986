#pragma once

namespace tapline {

// The mode-select scene: its mode buttons and difficulty choice, the week select ("StoryMode") and the
// free-play screen ("FreePlay") with its tab strip, song list, song-cell templates and music player.
void ComposeModeSelect();
// Registers the types that the mode-select scene and its templates name.
void RegisterModeSelectContent();

}  // namespace tapline
