#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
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
// (score >> 0, 8, 16, 24) and, per exact score that two or more entries share, of its entries by when they
// reached it at six levels (microseconds >> 8, ..., 48), so the entries ahead of a place are at most 10 × 255
// count rows plus the few index entries of the same whole score above it or of the same score within 256
// microseconds before it. Scores are at most 2^31 − 1.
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
  // Fills a board that has no entries yet, in one transaction and a few statements (an import, a
  // benchmark's board); the entries reach their scores in the list's order.
  void AddNew(std::string_view board, const std::vector<BoardEntry>& entries);
  std::vector<RankedEntry> Top(std::string_view board, int64_t count);
  // The entry with the `before` entries ahead of it; empty when the board lacks it.
  std::vector<RankedEntry> Around(std::string_view board, std::string_view entry, int64_t before);
  std::optional<RankedEntry> Find(std::string_view board, std::string_view entry);

 private:
  // Changes to the count rows, summed before they are written.
  struct Tally {
    std::map<std::tuple<std::string, int64_t, int64_t>, int64_t> counts;
    std::map<std::tuple<std::string, double, int64_t, int64_t>, int64_t> ties;
    // `tied`: the entry goes into (or out of) its score's tie tree too.
    void Add(const std::string& board, double score, int64_t reached, int64_t delta, bool tied);
    void AddTie(const std::string& board, double score, int64_t reached, int64_t delta);
  };
  void Write(const Tally& tally, bool counts, bool ties);
  // Inserts `rows` rows of `columns` values, each given by `row`, a few thousand values a statement.
  void InsertMany(const std::string& head, size_t columns, size_t rows,
                  const std::function<void(size_t, std::vector<SqlValue>&)>& row);
  void MakeMissingCounts();

  std::mutex mutex_;
  std::unique_ptr<SqlConnection> db_;
};

}  // namespace tapline::server
