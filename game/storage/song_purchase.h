#pragma once

#include <string_view>

#include "game/core/game_mode.h"

namespace tapline {

// A song bought with coins: the price taken, then the song unlocked, in one commit, so a kill keeps both
// or neither.
struct SongPurchase {
  // False, changing nothing, when the balance falls short.
  static bool Buy(GameMode mode, std::string_view songId, int price);
};

}  // namespace tapline
