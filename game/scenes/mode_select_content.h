#pragma once

#include "engine/math/vector.h"

namespace engine {
class Transform;
}

namespace tapline {

class SelectMode;
class SongUI;

// The mode-select scene: its mode buttons and difficulty choice, the week select ("StoryMode") and the
// free-play screen ("FreePlay") with its tab strip, song list, song-cell templates and music player.
void ComposeModeSelect();
// Registers the types that the mode-select scene and its templates name.
void RegisterModeSelectContent();
// The free-play song row as a hidden template under `parent`; the result screen's recommended songs use it
// too.
SongUI* MakeSongTemplate(engine::Transform* parent);
// The difficulty selector: EASY, NORMAL, HARD and HELL between the previous and next arrows.
SelectMode* ComposeDifficulty(engine::Transform* parent, engine::Vector2 anchorMin,
                              engine::Vector2 anchorMax);

}  // namespace tapline
