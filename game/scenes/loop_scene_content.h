#pragma once

#include <string>
#include <string_view>

#include "engine/core/transform.h"
#include "engine/math/vector.h"

namespace tapline {

class LoopCharacter;
class LoopCharacterIcon;

// The built-in loop-mixing song and its stage "maps/" + kLoopSongId.
inline constexpr std::string_view kLoopSongId = "loop_puddle";

// Registers the loop stage's types, its stage, its cast and the templates its set-up asks for: the top bar
// ("Prefabs/Wumbix/WumbixGameUI"), the landscape canvas ("Prefabs/WumbixCanvasLandscape"), the drag layer
// ("Prefabs/Wumbix/LoopCharacterIconDragAndDrop") and a slot's wait bar ("Prefabs/Wumbix/TimeBarCanvas").
void RegisterLoopContent();

// A figure of the loop cast ("Sprites/Loop/<name>"), inactive, standing on its foot point, with its list
// icons ("<name> icon", "<name> icon off") unless told otherwise and, with `withMusic`, its two loops
// ("Audio/Loops/<name>1", "…2", made for the normal or the horror loop length) with the cast's dances.
LoopCharacter* MakeLoopCastCharacter(const std::string& name, engine::Transform* parent, bool horror,
                                     bool withMusic, bool withIcons = true);

// An entry of the loop stage's icon list: a clear frame of the list's size that takes touches and calls the
// icon's OnClick, with the character's picture between the anchors; its character is the caller's.
LoopCharacterIcon* MakeLoopIconEntry(const std::string& name, engine::Transform* parent,
                                     engine::Vector2 pictureMin, engine::Vector2 pictureMax);

}  // namespace tapline
