#include "server/board_store.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <tuple>

namespace tapline::server {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS board_entries(board TEXT NOT NULL, entry TEXT NOT NULL, descriptor TEXT NOT NULL,
  name TEXT NOT NULL, avatar TEXT NOT NULL, package_id TEXT NOT NULL, score DOUBLE PRECISION NOT NULL,
  reached BIGINT NOT NULL, mode BIGINT NOT NULL, PRIMARY KEY(board, entry));
CREATE INDEX IF NOT EXISTS board_order ON board_entries(board, score DESC, reached, entry);
CREATE TABLE IF NOT EXISTS board_counts(board TEXT NOT NULL, level BIGINT NOT NULL, bucket BIGINT NOT NULL,
  entries BIGINT NOT NULL, PRIMARY KEY(board, level, bucket));
)sql";

constexpr const char* kColumns = "entry, descriptor, name, avatar, package_id, score, mode, reached";

constexpr const char* kKeepBest = R"sql(
INSERT INTO board_entries(board, entry, descriptor, name, avatar, package_id, score, reached, mode)
VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9)
ON CONFLICT(board, entry) DO UPDATE SET descriptor = excluded.descriptor, name = excluded.name,
  avatar = excluded.avatar, package_id = excluded.package_id, score = excluded.score,
  reached = excluded.reached, mode = excluded.mode
WHERE excluded.score > board_entries.score
)sql";

constexpr const char* kCount = R"sql(
INSERT INTO board_counts(board, level, bucket, entries) VALUES($1, $2, $3, $4)
ON CONFLICT(board, level, bucket) DO UPDATE SET entries = board_counts.entries + excluded.entries
)sql";

// The entries whose whole score is above $2: at each level the buckets after the score's own under the
// same parent.
constexpr const char* kCountedAbove = R"sql(
SELECT CAST(COALESCE(SUM(n), 0) AS BIGINT) FROM (
  SELECT SUM(entries) AS n FROM board_counts WHERE board = $1 AND level = 0 AND bucket > $2 AND bucket < $3
  UNION ALL
  SELECT SUM(entries) AS n FROM board_counts WHERE board = $1 AND level = 1 AND bucket > $4 AND bucket < $5
  UNION ALL
  SELECT SUM(entries) AS n FROM board_counts WHERE board = $1 AND level = 2 AND bucket > $6 AND bucket < $7
  UNION ALL
  SELECT SUM(entries) AS n FROM board_counts WHERE board = $1 AND level = 3 AND bucket > $8 AND bucket < $9
) AS levels
)sql";

// Entries of the same whole score ahead of a place: a range of the board's index.
constexpr const char* kTiesAhead = R"sql(
SELECT COUNT(*) FROM board_entries WHERE board = $1 AND score >= $2 AND score < $3 AND (score > $4 OR
  (score = $4 AND (reached < $5 OR (reached = $5 AND entry < $6))))
)sql";

constexpr int kLevels = 4;
constexpr int kBitsPerLevel = 8;

int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int64_t WholeScore(double score) {
  return static_cast<int64_t>(std::clamp(std::floor(score), 0.0, 2147483647.0));
}

BoardEntry ReadEntry(SqlRows& rows) {
  return {rows.Text(0), rows.Text(1), rows.Text(2), rows.Text(3), rows.Text(4), rows.Real(5), rows.Int(6)};
}

}  // namespace

struct BoardStore::Own {
  BoardEntry entry;
  int64_t reached = 0;
  int64_t index = 0;
};

BoardStore::BoardStore(std::unique_ptr<SqlConnection> connection) : db_(std::move(connection)) {
  db_->Script(kSchema);
  MakeMissingCounts();
}

void BoardStore::MakeMissingCounts() {
  if (db_->Run("SELECT 1 FROM board_counts LIMIT 1")->Next()) return;
  if (!db_->Run("SELECT 1 FROM board_entries LIMIT 1")->Next()) return;
  std::map<std::tuple<std::string, int64_t, int64_t>, int64_t> counts;
  for (auto rows = db_->Run("SELECT board, score FROM board_entries"); rows->Next();) {
    const int64_t whole = WholeScore(rows->Real(1));
    for (int level = 0; level < kLevels; ++level)
      ++counts[{rows->Text(0), level, whole >> (kBitsPerLevel * level)}];
  }
  InTransaction(*db_, [&] {
    for (const auto& [key, entries] : counts)
      db_->Run(kCount, {std::get<0>(key), std::get<1>(key), std::get<2>(key), entries});
  });
}

void BoardStore::AddToCounts(std::string_view board, double score, int64_t delta) {
  const int64_t whole = WholeScore(score);
  for (int level = 0; level < kLevels; ++level)
    db_->Run(kCount, {std::string(board), int64_t{level}, whole >> (kBitsPerLevel * level), delta});
}

void BoardStore::KeepBest(std::string_view board, const BoardEntry& e) {
  std::lock_guard lock(mutex_);
  const std::string key(board);
  InTransaction(*db_, [&] {
    std::optional<double> old;
    if (auto stored =
            db_->Run("SELECT score FROM board_entries WHERE board = $1 AND entry = $2", {key, e.entry});
        stored->Next())
      old = stored->Real(0);
    if (old && *old >= e.score) return;
    db_->Run(kKeepBest,
             {key, e.entry, e.descriptor, e.name, e.avatar, e.packageId, e.score, NowMicros(), e.mode});
    if (old && WholeScore(*old) == WholeScore(e.score)) return;
    if (old) AddToCounts(board, *old, -1);
    AddToCounts(board, e.score, 1);
  });
}

std::vector<RankedEntry> BoardStore::Top(std::string_view board, int64_t count) {
  std::lock_guard lock(mutex_);
  auto rows =
      db_->Run(std::string("SELECT ") + kColumns +
                   " FROM board_entries WHERE board = $1 ORDER BY score DESC, reached, entry LIMIT $2",
               {std::string(board), count});
  std::vector<RankedEntry> entries;
  while (rows->Next()) entries.push_back({ReadEntry(*rows), static_cast<int64_t>(entries.size()) + 1});
  return entries;
}

std::optional<BoardStore::Own> BoardStore::FindLocked(std::string_view board, std::string_view entry) {
  const std::string key(board);
  auto own =
      db_->Run(std::string("SELECT ") + kColumns + " FROM board_entries WHERE board = $1 AND entry = $2",
               {key, std::string(entry)});
  if (!own->Next()) return std::nullopt;
  Own found{ReadEntry(*own), own->Int(7), 0};
  const int64_t whole = WholeScore(found.entry.score);
  std::vector<SqlValue> ranges{key};
  for (int level = 0; level < kLevels; ++level) {
    const int64_t bucket = whole >> (kBitsPerLevel * level);
    ranges.emplace_back(bucket);
    ranges.emplace_back(((bucket >> kBitsPerLevel) + 1) << kBitsPerLevel);
  }
  auto above = db_->Run(kCountedAbove, ranges);
  above->Next();
  auto ties = db_->Run(kTiesAhead, {key, static_cast<double>(whole), static_cast<double>(whole + 1),
                                    found.entry.score, found.reached, std::string(entry)});
  ties->Next();
  found.index = above->Int(0) + ties->Int(0) + 1;
  return found;
}

std::optional<RankedEntry> BoardStore::Find(std::string_view board, std::string_view entry) {
  std::lock_guard lock(mutex_);
  std::optional<Own> own = FindLocked(board, entry);
  if (!own) return std::nullopt;
  return RankedEntry{std::move(own->entry), own->index};
}

std::vector<RankedEntry> BoardStore::Around(std::string_view board, std::string_view entry, int64_t before) {
  std::lock_guard lock(mutex_);
  std::optional<Own> own = FindLocked(board, entry);
  if (!own) return {};
  // The entries just ahead, read backwards along the index from the own place.
  auto rows = db_->Run(
      std::string("SELECT ") + kColumns +
          " FROM board_entries WHERE board = $1 AND (score > $2 OR (score = $2 AND (reached < $3"
          " OR (reached = $3 AND entry < $4)))) ORDER BY score, reached DESC, entry DESC LIMIT $5",
      {std::string(board), own->entry.score, own->reached, std::string(entry), std::max<int64_t>(before, 0)});
  std::vector<RankedEntry> entries;
  while (rows->Next()) entries.push_back({ReadEntry(*rows), 0});
  std::reverse(entries.begin(), entries.end());
  for (size_t i = 0; i < entries.size(); ++i)
    entries[i].index = own->index - static_cast<int64_t>(entries.size() - i);
  entries.push_back({std::move(own->entry), own->index});
  return entries;
}

}  // namespace tapline::server
