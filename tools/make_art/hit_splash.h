#pragma once

// The hit splash a touch effect plays over a receptor: a flip-book drawn in white and greys, so the lane
// colour the effect tints it with shows through.

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

inline constexpr int kSplashFrames = 6, kSplashSize = 256;

// "Effects/splash0000" … "Effects/splash0005".
void AddHitSplash(std::vector<Sprite>& sprites);

}  // namespace tapline
