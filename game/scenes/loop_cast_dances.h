#pragma once

#include "engine/anim/animator_controller.h"
#include "game/modes/loop/loop_character.h"

namespace tapline {

// The child of a loop cast member that carries its picture; the dances pose it, so the slot's placing
// of the character itself is left alone.
inline constexpr const char* kLoopFigurePath = "Figure";

// The cast's dances, shared by every figure: "Idle" breathes, "Bounce" squashes and springs on the feet,
// "Sway" rocks about them; the two dances play once and settle back into Idle.
engine::AnimatorController* LoopCastDances();

// Gives the character an animator with the cast's dances and its loop timelines: a bounce on every
// eighth of odd loops, a sway on every quarter of even ones, timed in the clips' own `timeLoop`.
void AddLoopDances(LoopCharacter& character, float timeLoop);

}  // namespace tapline
