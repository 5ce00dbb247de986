#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/ranking/leaderboard_entries.h"

namespace tapline {

// The leaderboard of one game mode.
class ILeaderboardSource {
 public:
  virtual ~ILeaderboardSource() = default;
  // The loaded players, highest score first.
  virtual std::vector<LeaderboardPlayer> TopPlayers() const = 0;
  // Posts the score for the source's mode; either callback may be empty.
  virtual void PostScore(int score, std::function<void()> success, std::function<void()> failure) = 0;
};

}  // namespace tapline
