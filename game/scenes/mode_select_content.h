#pragma once

namespace engine {
class Transform;
}

namespace tapline {

class SongUI;

// The mode-select scene: its mode buttons and difficulty choice, the week select ("StoryMode") and the
// free-play screen ("FreePlay") with its tab strip, song list, song-cell templates and music player.
void ComposeModeSelect();
// Registers the types that the mode-select scene and its templates name.
void RegisterModeSelectContent();
// The free-play song row as a hidden template under `parent`; the result screen's recommended songs use it
// too.
SongUI* MakeSongTemplate(engine::Transform* parent);

}  // namespace tapline
