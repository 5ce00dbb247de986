#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/value_type.h"
#include "game/net/http/extended_request.h"
#include "game/ranking/leaderboard_entries.h"

namespace tapline {

// Application id, "_", GameConfig::PP_RANKING_TABLE_KEY.
std::string TotalPPBoardKey();

// Asks for a player's song-PP board, at most GameConfig::TOP_PP_EACH_PLAYER entries.
struct GetPlayerPPLeaderboardRequest : ExtendedRequest {
  std::string leaderboardKey;
  int top = 0;

  GetPlayerPPLeaderboardRequest() = default;
  // The board of `playerId`; the device's own for the empty id.
  explicit GetPlayerPPLeaderboardRequest(const std::string& playerId);

  // The total-PP board key, "_", the device id.
  static std::string OwnLeaderboardKey();

  static void Describe(engine::RecordBuilder<GetPlayerPPLeaderboardRequest>& r);
};

struct GetPlayerPPLeaderboardResponse {
  // Absent when the answer carries no board, which leaves a shown list as it is.
  std::optional<std::vector<LeaderboardSongPP>> board;

  // The board, or none when it is absent.
  const std::vector<LeaderboardSongPP>& TopPlayers() const;

  static void Describe(engine::RecordBuilder<GetPlayerPPLeaderboardResponse>& r);
};

// The PP of a won play for the device's song-PP board. `deviceId` carries the song id (its "_" as "+") so
// the board holds one entry per song; `userKey` is the song descriptor: song, difficulty, difficulty max
// PP, speed (invariant digits).
struct PostPlayerPPRequest : ExtendedRequest {
  std::string userKey;
  std::string leaderboardKey;
  int value = 0;
  int maxRank = 0;

  PostPlayerPPRequest() = default;
  PostPlayerPPRequest(const std::string& songId, int pp, int difficultyMaxPP, int difficulty, float speed);

  static void Describe(engine::RecordBuilder<PostPlayerPPRequest>& r);
};

struct PostPlayerPPResponse {
  std::vector<LeaderboardSongPP> board;

  const std::vector<LeaderboardSongPP>& TopPlayers() const { return board; }

  static void Describe(engine::RecordBuilder<PostPlayerPPResponse>& r);
};

// Asks for the total-PP board and the device's neighbourhood on it.
struct GetTotalPPLeaderboardRequest : ExtendedRequest {
  std::string leaderboardKey;
  int top = 0;
  int before = 0;

  GetTotalPPLeaderboardRequest();

  static void Describe(engine::RecordBuilder<GetTotalPPLeaderboardRequest>& r);
};

struct GetTotalPPLeaderboardResponse {
  std::vector<LeaderboardPlayerPP> board;
  // The `before` entries ahead of the device's own and its own.
  std::vector<LeaderboardPlayerPP> playerPosition;

  const std::vector<LeaderboardPlayerPP>& TopPlayers() const { return board; }
  const std::vector<LeaderboardPlayerPP>& PlayerPosition() const { return playerPosition; }

  static void Describe(engine::RecordBuilder<GetTotalPPLeaderboardResponse>& r);
};

// The player's weighted total PP for the total-PP board.
struct PostTotalPPRequest : ExtendedRequest {
  std::string userKey;
  std::string leaderboardKey;
  int value = 0;
  int maxRank = 0;

  PostTotalPPRequest() = default;
  explicit PostTotalPPRequest(int totalPP);

  static void Describe(engine::RecordBuilder<PostTotalPPRequest>& r);
};

struct PostTotalPPResponse {
  static void Describe(engine::RecordBuilder<PostTotalPPResponse>&) {}
};

}  // namespace tapline
