#pragma once

#include <vector>

#include "game/catalogue/game_mode.h"

namespace tapline {

// Which song scores go to the song leaderboards.
class SongLeaderboardController {
 public:
  // While GameConfig::IS_ENABLE_SONG_LEADERBOARD is above 0 and server requests are on.
  static bool IsSongLeaderboardEnable();
  // FreePlay and StoryMode.
  static std::vector<GameMode> AvailableGameModes();
};

}  // namespace tapline
