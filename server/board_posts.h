#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/board_store.h"

namespace tapline::server {

// What a POST to the song service's "/leaderboard" writes, told apart by its body: "gameMode" makes a
// song score, "maxRank" a PP (a player's song-PP board) or a total (the total-PP board, whose key ends in
// the PP table key), anything else a row of player statistics.
enum class BoardPostKind { kPlayerInfo, kSongScore, kPlayerPP, kTotalPP };

struct BoardPost {
  BoardPostKind kind = BoardPostKind::kPlayerInfo;
  std::string board;
  BoardEntry entry;
  int64_t maxRank = 0;
};

// A post read whole, or why not: 400 for a body of the wrong shape, 422 for a value no play can give.
// The reason never quotes the input.
struct CheckedPost {
  std::optional<BoardPost> post;
  int status = 0;
  std::string why;
};

// Reads a post; `tableKey` is the PP table key the game is served. Limits that need stored data (the
// weighted PP behind a total) are checked by the route.
CheckedPost ReadBoardPost(std::string_view body, std::string_view tableKey);

// A game-mode score ("gameModeName", "gameMode", "player" {"name", "playerId", "gamePackageId", "avatarId"},
// "score"), under the board "mode_" + the mode's name.
CheckedPost ReadGameModePost(std::string_view body);

// The weighted total of a song-PP board's best entries (highest first): entry i counts (100 − step × i)
// per cent, rounded up, with step = 100 / places.
int64_t WeightedPP(const std::vector<RankedEntry>& best, int64_t places);

}  // namespace tapline::server
