#pragma once

#include <functional>
#include <vector>

#include "game/core/game_mode.h"
#include "game/ranking/leaderboard_entries.h"

namespace tapline {

// The online board of one game mode: its top players, fetched and cached, and the player's own posts.
class ILeaderboardSource {
 public:
  using PlayersLoaded = std::function<void(const std::vector<LeaderboardPlayer>&)>;
  using Failed = std::function<void()>;

  virtual ~ILeaderboardSource() = default;
  virtual tapline::GameMode GameMode() const = 0;
  // The board, highest score first; either callback may be empty.
  virtual void GetTopPlayers(PlayersLoaded onSuccess, Failed onFailed) = 0;
  // Posts the score when the source's rule lets it; a post it turns down ends with no callback.
  virtual void PostScore(int score, PlayersLoaded onSuccess, Failed onFailed) = 0;
  // The cached board, highest score first.
  virtual std::vector<LeaderboardPlayer> TopPlayers() const = 0;
};

}  // namespace tapline
