#include "server/board_store.h"

#include <chrono>
#include <stdexcept>

#include "server/sqlite_statement.h"

namespace tapline::server {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS board_entries(board TEXT NOT NULL, entry TEXT NOT NULL, descriptor TEXT NOT NULL,
  name TEXT NOT NULL, avatar TEXT NOT NULL, package_id TEXT NOT NULL, score REAL NOT NULL,
  reached INTEGER NOT NULL, mode INTEGER NOT NULL, PRIMARY KEY(board, entry));
CREATE INDEX IF NOT EXISTS board_order ON board_entries(board, score DESC, reached, entry);
)sql";

constexpr const char* kColumns = "entry, descriptor, name, avatar, package_id, score, mode";

constexpr const char* kKeepBest = R"sql(
INSERT INTO board_entries(board, entry, descriptor, name, avatar, package_id, score, reached, mode)
VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9)
ON CONFLICT(board, entry) DO UPDATE SET descriptor = excluded.descriptor, name = excluded.name,
  avatar = excluded.avatar, package_id = excluded.package_id, score = excluded.score,
  reached = excluded.reached, mode = excluded.mode
WHERE excluded.score > board_entries.score
)sql";

// The entries ahead of a place: a range of the board's index.
constexpr const char* kAhead = R"sql(
SELECT COUNT(*) FROM board_entries WHERE board = $1 AND (score > $2 OR (score = $2 AND (reached < $3
  OR (reached = $3 AND entry < $4))))
)sql";

int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// A prepared statement, finalised on scope exit; a failing step throws.
// Its statements name this store in their errors.
class BoardStore::Statement : public SqliteStatement {
 public:
  Statement(sqlite3* db, std::string_view sql) : SqliteStatement(db, sql, "boards") {}
};

BoardStore::BoardStore(const std::filesystem::path& file) {
  if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("boards: cannot open " + file.string() + ": " + message);
  }
  sqlite3_busy_timeout(db_, 5000);
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    const std::string message = sqlite3_errmsg(db_);
    sqlite3_close(db_);
    throw std::runtime_error("boards: " + message);
  }
}

BoardStore::~BoardStore() {
  sqlite3_close(db_);
}

void BoardStore::KeepBest(std::string_view board, const BoardEntry& e) {
  std::lock_guard lock(mutex_);
  Statement(db_, kKeepBest)
      .Bind(1, board)
      .Bind(2, e.entry)
      .Bind(3, e.descriptor)
      .Bind(4, e.name)
      .Bind(5, e.avatar)
      .Bind(6, e.packageId)
      .Bind(7, e.score)
      .Bind(8, NowMicros())
      .Bind(9, e.mode)
      .Step();
}

std::vector<RankedEntry> BoardStore::Read(Statement& statement, int64_t firstIndex) {
  std::vector<RankedEntry> entries;
  while (statement.Step()) {
    BoardEntry e{statement.Text(0), statement.Text(1), statement.Text(2), statement.Text(3),
                 statement.Text(4), statement.Real(5), statement.Int(6)};
    entries.push_back({std::move(e), firstIndex + static_cast<int64_t>(entries.size())});
  }
  return entries;
}

std::vector<RankedEntry> BoardStore::Top(std::string_view board, int64_t count) {
  std::lock_guard lock(mutex_);
  Statement top(db_, std::string("SELECT ") + kColumns +
                         " FROM board_entries WHERE board = $1 ORDER BY score DESC, reached, entry LIMIT $2");
  top.Bind(1, board).Bind(2, count);
  return Read(top, 1);
}

std::optional<RankedEntry> BoardStore::Find(std::string_view board, std::string_view entry) {
  std::lock_guard lock(mutex_);
  Statement own(db_, std::string("SELECT ") + kColumns +
                         ", reached FROM board_entries WHERE board = $1 AND entry = $2");
  own.Bind(1, board).Bind(2, entry);
  if (!own.Step()) return std::nullopt;
  BoardEntry e{own.Text(0), own.Text(1), own.Text(2), own.Text(3), own.Text(4), own.Real(5), own.Int(6)};
  Statement ahead(db_, kAhead);
  ahead.Bind(1, board).Bind(2, e.score).Bind(3, own.Int(7)).Bind(4, entry).Step();
  return RankedEntry{std::move(e), ahead.Int(0) + 1};
}

std::vector<RankedEntry> BoardStore::Around(std::string_view board, std::string_view entry, int64_t before) {
  const std::optional<RankedEntry> own = Find(board, entry);
  if (!own) return {};
  const int64_t first = std::max<int64_t>(1, own->index - std::max<int64_t>(before, 0));
  std::lock_guard lock(mutex_);
  Statement around(
      db_, std::string("SELECT ") + kColumns +
               " FROM board_entries WHERE board = $1 ORDER BY score DESC, reached, entry LIMIT $2 OFFSET $3");
  around.Bind(1, board).Bind(2, own->index - first + 1).Bind(3, first - 1);
  return Read(around, first);
}

}  // namespace tapline::server
