#pragma once

#include "engine/math/vector.h"

namespace tapline {

// Where free play's parts sit, in fractions of its screen, under its title row and tab strip. A phone's
// tall screen stacks them over and under the song list; a wide one gives the list a column of its own at
// the right, under the row of look buttons, with the player's header, the boosts (in two rows), the
// difficulty and the music player in a column at the left, so that the list shows several rows whole.
struct FreePlayLayout {
  struct Band {
    engine::Vector2 min, max;
  };
  Band header, boosts, looks, speed, list, difficulty, goToTop, random, musicPlayer, figure;
  bool boostsInTwoRows;
};

// The layout for the screen's shape now.
const FreePlayLayout& FreePlayLayoutForScreen();

}  // namespace tapline
