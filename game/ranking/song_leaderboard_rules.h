#pragma once

#include <vector>

#include "game/core/game_mode.h"

namespace tapline {

// Which song scores go to the song leaderboards and when those boards are offered. The song leaderboard
// panel (game/ui/ranking/) inherits them, so its openers ask the panel's type; the floors below the panel
// (the leaderboard client, the level's score post) ask this one.
struct SongLeaderboardRules {
  // While GameConfig::IS_ENABLE_SONG_LEADERBOARD is at least 1 and server requests are on.
  static bool IsSongLeaderboardEnable();
  // FreePlay and StoryMode.
  static std::vector<GameMode> AvailableGameModes();
  static bool HasBoard(GameMode mode);
  // The board a mode's scores are kept on: story plays count on the free-play board.
  static GameMode BoardMode(GameMode mode) { return mode == GameMode::StoryMode ? GameMode::FreePlay : mode; }
};

}  // namespace tapline
