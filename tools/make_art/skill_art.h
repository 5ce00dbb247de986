#pragma once

// The character skills' icons and the skill button's frame and refill overlay.

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// Under "Icons/skills/" and "Hud/skills/".
void AddSkillArt(std::vector<Sprite>& sprites);

}  // namespace tapline
