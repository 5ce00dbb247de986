#pragma once

#include <string>
#include <vector>

#include "engine/core/value_type.h"

namespace tapline {

// The PP of a won play for the player's song-PP board. `deviceId` carries the song id (its "_" as "+") so
// the board holds one entry per song; `userKey` describes the play: song, difficulty, difficulty max PP,
// speed.
struct PostPlayerPPRequest {
  std::string deviceId;
  std::string userKey;
  std::string leaderboardKey;
  int value = 0;
  int maxRank = 0;

  PostPlayerPPRequest() = default;
  PostPlayerPPRequest(const std::string& songId, int pp, int difficultyMaxPP, int difficulty, float speed);

  static void Describe(engine::RecordBuilder<PostPlayerPPRequest>& r);
};

// One entry of a song-PP board.
struct LeaderboardSongPP {
  std::string playerId;
  std::string name;
  int index = 0;
  float score = 0;

  static void Describe(engine::RecordBuilder<LeaderboardSongPP>& r);
};

// The server's answer to a posted PP: the player's song-PP board.
struct PostPlayerPPResponse {
  std::vector<LeaderboardSongPP> board;

  static void Describe(engine::RecordBuilder<PostPlayerPPResponse>& r);
};

// The player's total PP for the total-PP board.
struct PostTotalPPRequest {
  std::string deviceId;
  std::string userKey;
  std::string leaderboardKey;
  int value = 0;
  int maxRank = 0;

  PostTotalPPRequest() = default;
  explicit PostTotalPPRequest(int totalPP);

  static void Describe(engine::RecordBuilder<PostTotalPPRequest>& r);
};

// The total-PP post answers nothing the game reads.
struct PostTotalPPResponse {
  static void Describe(engine::RecordBuilder<PostTotalPPResponse>&) {}
};

}  // namespace tapline
