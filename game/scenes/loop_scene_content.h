#pragma once

#include <string_view>

namespace tapline {

// The built-in loop-mixing song and its stage "maps/" + kLoopSongId.
inline constexpr std::string_view kLoopSongId = "loop_puddle";

// Registers the loop stage's types, its stage, its cast and the templates its set-up asks for: the top bar
// ("Prefabs/Wumbix/WumbixGameUI"), the landscape canvas ("Prefabs/WumbixCanvasLandscape"), the drag layer
// ("Prefabs/Wumbix/LoopCharacterIconDragAndDrop") and a slot's wait bar ("Prefabs/Wumbix/TimeBarCanvas").
void RegisterLoopContent();

}  // namespace tapline
