#pragma once

#include <vector>

#include "tools/make_art/art_kit.h"

namespace tapline {

// The food table: the plate, its lid, the four foods, the room with its table and the first picture of
// each of the table's clips.
void AddFoodArt(std::vector<Sprite>& sprites);

// The table's clips, drawn frame by frame from t (0 at the first frame, 1 at the last) at the origin: the
// intro card (a covered plate whose lid lifts off a tart under the title), the player chewing the food
// just eaten with hearts rising, and the card when health runs out (a heart draining under the words).
inline constexpr const char* kFoodEnterClip = "food-enter";
inline constexpr const char* kFoodEatClip = "food-eat";
inline constexpr const char* kFoodEndClip = "food-end";
inline constexpr int kFoodCardFrames = 24, kFoodCardWidth = 320, kFoodCardHeight = 240;
inline constexpr int kFoodEatFrames = 16, kFoodEatWidth = 200, kFoodEatHeight = 240;
void DrawFoodEnterFrame(cairo_t* cr, double t);
void DrawFoodEatFrame(cairo_t* cr, double t);
void DrawFoodEndFrame(cairo_t* cr, double t);

}  // namespace tapline
