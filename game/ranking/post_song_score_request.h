#pragma once

#include <string>

#include "engine/core/value_type.h"
#include "game/core/game_mode.h"

namespace tapline {

// A song score for its leaderboard.
struct PostSongScoreRequest {
  // Device id, "_", the player's name, "_", the avatar id.
  std::string userKey;
  // The song id, "_", the mode's name.
  std::string leaderboardKey;
  float value = 0;

  PostSongScoreRequest() = default;
  PostSongScoreRequest(const std::string& songId, GameMode mode, float value);

  static void Describe(engine::RecordBuilder<PostSongScoreRequest>& r);
};

// The server's answer to a posted score.
struct PostSongScoreResponse {
  int rank = 0;
  float value = 0;

  static void Describe(engine::RecordBuilder<PostSongScoreResponse>& r);
};

}  // namespace tapline
