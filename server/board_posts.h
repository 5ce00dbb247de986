#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/board_store.h"
#include "server/request_parsing.h"
#include "server/song_limits.h"
#include "server/store.h"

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

// A post is read whole, or refused with why (400 for a body of the wrong shape, 422 for a value no play can
// give); the reason never quotes the input.
using CheckedPost = Parsed<BoardPost>;

// The stored table of what a play can post.
struct PostLimits {
  // The song whose id, with "_" as "+", is the given text; none for an unknown song.
  std::function<std::optional<SongLimit>(std::string_view postedSongId)> song;
  // The most a game mode's score can be.
  std::function<int64_t()> modeScoreCeiling;
};

// The limits as `store` holds them now (its table is read at each check).
PostLimits StoredLimits(Store& store);

// Reads a post; `tableKey` is the PP table key the game is served. A song score must name a known song
// and stay within its ceiling; a PP must name a known song, a difficulty max PP within the table's and a
// PP at most 1 over it. Limits that need stored boards (the weighted PP behind a total) are checked by
// the route.
CheckedPost ReadBoardPost(std::string_view body, std::string_view tableKey, const PostLimits& limits);

// A game-mode score ("gameModeName", "gameMode", "player" {"name", "playerId", "gamePackageId", "avatarId"},
// "score"), under the board "mode_" + the mode's name; at most the limits' mode ceiling.
CheckedPost ReadGameModePost(std::string_view body, const PostLimits& limits);

// The song a song board's key "{app}_{Mode}_{song id}" names; the app is `packageId` when the key starts
// with it and "_", else the text before the first "_". None when a piece is missing.
std::optional<std::string> SongOfBoard(std::string_view key, std::string_view packageId);

// The weighted total of a song-PP board's best entries (highest first): entry i counts (100 − step × i)
// per cent, rounded up, with step = 100 / places.
int64_t WeightedPP(const std::vector<RankedEntry>& best, int64_t places);

}  // namespace tapline::server
