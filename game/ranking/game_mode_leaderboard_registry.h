#pragma once

#include <memory>

#include "game/core/game_mode.h"
#include "game/ranking/leaderboard_source.h"

namespace tapline {

// The leaderboard source of each game mode. A mode without one gets a source that holds no players and
// posts nothing.
class GameModeLeaderboardRegistry {
 public:
  static ILeaderboardSource& GetSource(GameMode mode);
  // Replaces the mode's source; none removes it.
  static void SetSource(GameMode mode, std::shared_ptr<ILeaderboardSource> source);
};

}  // namespace tapline
