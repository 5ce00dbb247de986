#pragma once

#include <string>
#include <vector>

#include "engine/core/value_type.h"
#include "game/core/game_mode.h"
#include "game/net/http/extended_request.h"
#include "game/ranking/leaderboard_entries.h"

namespace tapline {

// The key of a song's board under a mode: application id, "_", the mode's name, "_", the song id.
std::string SongBoardKey(const std::string& songId, GameMode mode);
// The device id, "_", the stored player name, "_", the stored avatar id.
std::string OwnPlayerDescriptor();

struct GetSongLeaderboardRequest : ExtendedRequest {
  std::string leaderboardKey;

  GetSongLeaderboardRequest() = default;
  GetSongLeaderboardRequest(const std::string& songId, GameMode mode);

  static void Describe(engine::RecordBuilder<GetSongLeaderboardRequest>& r);
};

struct GetSongLeaderboardResponse {
  std::vector<SongLeaderboardPlayer> board;

  const std::vector<SongLeaderboardPlayer>& TopPlayers() const { return board; }

  static void Describe(engine::RecordBuilder<GetSongLeaderboardResponse>& r);
};

// A song score for its board.
struct PostSongScoreRequest : ExtendedRequest {
  std::string userKey;
  std::string leaderboardKey;
  float value = 0;
  // The mode's number: the server tells a song score by this field.
  int gameMode = 0;

  PostSongScoreRequest() = default;
  PostSongScoreRequest(const std::string& songId, GameMode mode, float score);

  static void Describe(engine::RecordBuilder<PostSongScoreRequest>& r);
};

struct PostSongScoreResponse {
  static void Describe(engine::RecordBuilder<PostSongScoreResponse>&) {}
};

}  // namespace tapline
