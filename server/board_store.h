#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Every board of the leaderboard services, in its own tables of the server's database file. A board is
// ordered by score (highest first), then by who reached it first, then by entry; an index in that order
// serves the top of a board and the count of entries ahead of one. Every statement binds its values.
class BoardStore {
 public:
  // Opens its own connection to `file` and makes its tables. Throws std::runtime_error when it cannot.
  explicit BoardStore(const std::filesystem::path& file);
  ~BoardStore();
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
  class Statement;
  std::vector<RankedEntry> Read(Statement& statement, int64_t firstIndex);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace tapline::server
