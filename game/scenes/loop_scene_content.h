#pragma once

#include <string>
#include <string_view>

#include "engine/core/transform.h"

namespace tapline {

class LoopCharacter;

// The built-in loop-mixing song and its stage "maps/" + kLoopSongId.
inline constexpr std::string_view kLoopSongId = "loop_puddle";

// Registers the loop stage's types, its stage, its cast and the templates its set-up asks for: the top bar
// ("Prefabs/Wumbix/WumbixGameUI"), the landscape canvas ("Prefabs/WumbixCanvasLandscape"), the drag layer
// ("Prefabs/Wumbix/LoopCharacterIconDragAndDrop") and a slot's wait bar ("Prefabs/Wumbix/TimeBarCanvas").
void RegisterLoopContent();

// A figure of the loop cast ("Sprites/Loop/<name>"), inactive, standing on its foot point, with its list
// icons ("<name> icon", "<name> icon off") unless told otherwise and, with `withMusic`, its two loops
// ("Audio/Loops/<name>1", "…2", made for the normal or the horror loop length).
LoopCharacter* MakeLoopCastCharacter(const std::string& name, engine::Transform* parent, bool horror,
                                     bool withMusic, bool withIcons = true);

}  // namespace tapline
