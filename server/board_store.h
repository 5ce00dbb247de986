#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/sql_connection.h"

namespace tapline::server {

// One entry of a board: who (`entry`, unique per board), how it is shown, and its best score.
struct BoardEntry {
  std::string entry;
  std::string descriptor;  // the posted user key (boards of the song service)
  std::string name;        // the posted player (game-mode boards)
  std::string avatar;
  std::string packageId;
  double score = 0;
  int64_t mode = 0;  // the game mode's number (game-mode boards)
};

// An entry with its place on the board, counted from 1.
struct RankedEntry {
  BoardEntry entry;
  int64_t index = 0;
};

// Every board of the leaderboard services, on either engine through one SQL text. A board is ordered by
// score (highest first), then by who reached it first, then by entry; an index in that order serves a
// top-N (N index entries) and the entries just ahead of one. A place is never counted row by row: each
// write keeps, in its own transaction, counts of the board's entries per whole score at four levels
// (score >> 0, 8, 16, 24), so the entries ahead of a score are at most 4 × 255 count rows plus the
// entries of the same whole score ahead in the index. Scores are at most 2^31 − 1.
class BoardStore {
 public:
  // Takes the connection and makes its tables; counts missing beside stored entries (a file written
  // before the counts existed) are made once from the entries. Throws std::runtime_error when it cannot.
  explicit BoardStore(std::unique_ptr<SqlConnection> connection);
  BoardStore(const BoardStore&) = delete;
  BoardStore& operator=(const BoardStore&) = delete;

  // Adds the entry, or raises its stored one; a lower or equal score changes nothing, so a repeated or
  // late post leaves the board as it was.
  void KeepBest(std::string_view board, const BoardEntry& entry);
  std::vector<RankedEntry> Top(std::string_view board, int64_t count);
  // The entry with the `before` entries ahead of it; empty when the board lacks it.
  std::vector<RankedEntry> Around(std::string_view board, std::string_view entry, int64_t before);
  std::optional<RankedEntry> Find(std::string_view board, std::string_view entry);

 private:
  struct Own;
  std::optional<Own> FindLocked(std::string_view board, std::string_view entry);
  void AddToCounts(std::string_view board, double score, int64_t delta);
  void MakeMissingCounts();

  std::mutex mutex_;
  std::unique_ptr<SqlConnection> db_;
};

}  // namespace tapline::server
