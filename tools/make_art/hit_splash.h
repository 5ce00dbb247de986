#pragma once

// The hit splash a touch effect plays over a receptor: a flip-book drawn in white and greys, so the lane
// colour the effect tints it with shows through.

#include <functional>
#include <string>
#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// A flip-book is designed on a square of kSplashDesignSize and written at kSplashSize, about the size the
// lanes draw it at (1.9 units of the 960-pixel base height's 12.8: 143 pixels), so no larger copy is held.
inline constexpr int kSplashFrames = 6, kSplashSize = 144, kSplashDesignSize = 256;

// Draws frame `t` of a splash (0 first, towards 1 last) centred on (cx, cy), on the design's square.
using SplashDraw = std::function<void(cairo_t*, double cx, double cy, double t)>;

// The flip-book `prefix` + "0000" … "0005" of `draw`. Every frame, the last too, still shows: the frames
// step towards a t of 1 they never reach, so a splash never ends on an empty picture.
void AddSplashFrames(std::vector<Sprite>& sprites, const std::string& prefix, const SplashDraw& draw);

// "Effects/splash0000" … "Effects/splash0005".
void AddHitSplash(std::vector<Sprite>& sprites);

}  // namespace tapline
