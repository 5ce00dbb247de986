#pragma once

#include <string>

#include "game/ranking/leaderboard_entries.h"

namespace tapline::testing {

// A game-mode board entry of another device's player.
inline LeaderboardPlayer BoardEntry(std::string name, float score) {
  LeaderboardPlayer entry;
  entry.playerId = "device-of-" + name;
  entry.name = std::move(name);
  entry.score = score;
  return entry;
}

}  // namespace tapline::testing
