#pragma once

#include "game/scenes/anchors.h"

namespace tapline {

// Where free play's parts sit, in fractions of its screen, under its title row and tab strip. A phone's
// tall screen stacks them over and under the song list; a wide one gives the list a column of its own at
// the right, under the row of look buttons, with the player's header, the boosts (in two rows), the
// difficulty and the music player in a column at the left, so that the list shows several rows whole.
// The title row's buttons (after the corner's back button, with the boards on, the trophy; the Stage and
// Music lists at the right), the tab strip's and the round ones keep a phone's shape on a wide screen:
// narrower, in the row's whole height; the title stands between them.
struct FreePlayLayout {
  using Band = Anchors;
  Band trophy, title, listMaps, listSongs, header, boosts, looks, speed, list, difficulty, goToTop, random,
      musicPlayer, figure;
  // In the tab strip, as fractions of it: pinning the shown mod, and the search (its open and its close).
  Band pin, search;
  bool boostsInTwoRows;
};

// The layout for the screen's shape now.
const FreePlayLayout& FreePlayLayoutForScreen();

}  // namespace tapline
