#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/sprite_clip.h"

namespace tapline {

// A dance of a figure's animator made of transform keys: a looping one plays on, any other settles back
// into "Idle" once it has played.
engine::AnimatorState SettlingDance(const std::string& name, float length, bool loop,
                                    std::vector<engine::TransformCurve> curves);

}  // namespace tapline
