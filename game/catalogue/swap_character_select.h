#pragma once

#include <string>
#include <vector>

namespace tapline {

// The panel that chooses which of a song's two characters the player plays. For now only its list of
// songs whose second character is open without an unlock.
class SwapCharacterSelect {
 public:
  // The tutorial and the first song of the first week.
  inline static const std::vector<std::string> defaultUnlockSongIds = {"tutorial", "week1_dawn"};
};

}  // namespace tapline
