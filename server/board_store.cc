#include "server/board_store.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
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
CREATE TABLE IF NOT EXISTS board_ties(board TEXT NOT NULL, score DOUBLE PRECISION NOT NULL, level BIGINT NOT NULL,
  bucket BIGINT NOT NULL, entries BIGINT NOT NULL, PRIMARY KEY(board, score, level, bucket));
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

constexpr const char* kTieCount = R"sql(
INSERT INTO board_ties(board, score, level, bucket, entries) VALUES($1, $2, $3, $4, $5)
ON CONFLICT(board, score, level, bucket) DO UPDATE SET entries = board_ties.entries + excluded.entries
)sql";

constexpr int kBitsPerLevel = 8;
// The whole scores' tree: levels 0-3 (score >> 0, 8, 16, 24).
constexpr int kScoreLevels = 4;
// The tie tree of one exact score by when each entry reached it (microseconds, under 2^56): levels 1-6
// (reached >> 8, ..., 48); within a level-1 bucket (256 microseconds) the index counts.
constexpr int kFirstTieLevel = 1;
constexpr int kTieLevels = 7;

// The sum of a tree's counts over one range of buckets at each level: the counts of `table` of the board
// $1 (and, `ofScore`, the own score) whose bucket at level L lies strictly between the bounds under the
// same parent as the own bucket of `value` (an integer column of `own`): after it (`after`) or before it.
std::string LevelSum(const char* table, bool ofScore, const char* value, int firstLevel, int levels,
                     bool after) {
  std::string sql;
  for (int level = firstLevel; level < levels; ++level) {
    const std::string bucket =
        std::string("own.") + value + " / " + std::to_string(int64_t{1} << (kBitsPerLevel * level));
    const std::string parent = "(" + bucket + ") / " + std::to_string(1 << kBitsPerLevel) + " * " +
                               std::to_string(1 << kBitsPerLevel);
    sql += std::string(" + (SELECT COALESCE(SUM(entries), 0) FROM ") + table + " WHERE board = $1" +
           (ofScore ? " AND score = own.score" : "") + " AND level = " + std::to_string(level) +
           (after ? " AND bucket > " + bucket + " AND bucket < " + parent + " + 256"
                  : " AND bucket > " + parent + " - 1 AND bucket < " + bucket) +
           ")";
  }
  return sql;
}

// The entry $2 of the board $1 with the count of the entries ahead of it, in one statement: those whose
// whole score is above the own (at each level the buckets after the score's own under the same parent);
// those of the own exact score that reached it in an earlier level-1 bucket (at each level the buckets
// before the own under the same parent); and from the index, a higher score of the same whole score, and
// the own score reached earlier within the own level-1 bucket or at the same time by an earlier entry.
const std::string kOwnWithPlaces =
    std::string("WITH own AS (SELECT ") + kColumns +
    ", CASE WHEN score < 0 THEN 0 WHEN score > 2147483647 THEN 2147483647 ELSE CAST(FLOOR(score) AS BIGINT) "
    "END AS whole FROM board_entries WHERE board = $1 AND entry = $2) SELECT " +
    "own.entry, own.descriptor, own.name, own.avatar, own.package_id, own.score, own.mode, own.reached, "
    "CAST(0" +
    LevelSum("board_counts", false, "whole", 0, kScoreLevels, true) +
    LevelSum("board_ties", true, "reached", kFirstTieLevel, kTieLevels, false) + R"sql(
  + (SELECT COUNT(*) FROM board_entries WHERE board = $1 AND score > own.score AND score < own.whole + 1)
  + (SELECT COUNT(*) FROM board_entries WHERE board = $1 AND score = own.score
       AND reached >= own.reached / 256 * 256 AND reached <= own.reached
       AND (reached < own.reached OR entry < own.entry)) AS BIGINT) AS ahead, 0 AS part FROM own
)sql";

// Appended to the statement above: the $3 entries just ahead of the own place (part 1, after the own row),
// nearest first. Each of three ranges (same score and time, same score, higher scores) reads at most $3
// index entries backwards from the own place, as an OR of them is not read from the index on PostgreSQL.
// Columns are ordered by number, as the two parts name them differently.
constexpr const char* kJustAhead = R"sql(
UNION ALL SELECT entry, descriptor, name, avatar, package_id, score, mode, reached, 0, 1 FROM (
  SELECT * FROM (SELECT * FROM board_entries WHERE board = $1 AND score = (SELECT score FROM own)
    AND reached = (SELECT reached FROM own) AND entry < $2 ORDER BY entry DESC LIMIT $3) AS same_time
  UNION ALL
  SELECT * FROM (SELECT * FROM board_entries WHERE board = $1 AND score = (SELECT score FROM own)
    AND reached < (SELECT reached FROM own) ORDER BY reached DESC, entry DESC LIMIT $3) AS same_score
  UNION ALL
  SELECT * FROM (SELECT * FROM board_entries WHERE board = $1 AND score > (SELECT score FROM own)
    ORDER BY score, reached DESC, entry DESC LIMIT $3) AS higher
  ORDER BY score, reached DESC, entry DESC LIMIT $3
) AS nearest
ORDER BY 10, 6, 8 DESC, 1 DESC
)sql";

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

BoardStore::BoardStore(std::unique_ptr<SqlConnection> connection) : db_(std::move(connection)) {
  db_->Script(kSchema);
  MakeMissingCounts();
}

void BoardStore::MakeMissingCounts() {
  const bool counts = !db_->Run("SELECT 1 FROM board_counts LIMIT 1")->Next();
  const bool ties = !db_->Run("SELECT 1 FROM board_ties LIMIT 1")->Next();
  if (!(counts || ties) || !db_->Run("SELECT 1 FROM board_entries LIMIT 1")->Next()) return;
  struct Row {
    std::string board;
    double score;
    int64_t reached;
  };
  std::vector<Row> rows;
  std::map<std::pair<std::string, double>, int64_t> holders;
  for (auto read = db_->Run("SELECT board, score, reached FROM board_entries"); read->Next();) {
    rows.push_back({read->Text(0), read->Real(1), read->Int(2)});
    ++holders[{rows.back().board, rows.back().score}];
  }
  Tally tally;
  for (const Row& row : rows)
    tally.Add(row.board, row.score, row.reached, 1, holders[{row.board, row.score}] > 1);
  InTransaction(*db_, [&] { Write(tally, counts, ties); });
}

void BoardStore::Tally::Add(const std::string& board, double score, int64_t reached, int64_t delta,
                            bool tied) {
  const int64_t whole = WholeScore(score);
  for (int level = 0; level < kScoreLevels; ++level)
    counts[{board, level, whole >> (kBitsPerLevel * level)}] += delta;
  if (tied) AddTie(board, score, reached, delta);
}

void BoardStore::Tally::AddTie(const std::string& board, double score, int64_t reached, int64_t delta) {
  for (int level = kFirstTieLevel; level < kTieLevels; ++level)
    ties[{board, score, level, reached >> (kBitsPerLevel * level)}] += delta;
}

void BoardStore::Write(const Tally& tally, bool counts, bool ties) {
  if (counts) {
    for (const auto& [key, entries] : tally.counts)
      if (entries != 0) db_->Run(kCount, {std::get<0>(key), std::get<1>(key), std::get<2>(key), entries});
  }
  if (ties) {
    for (const auto& [key, entries] : tally.ties)
      if (entries != 0)
        db_->Run(kTieCount,
                 {std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key), entries});
  }
}

// A score's tie tree is made when a second entry reaches it, holding both, and from then on every entry
// that reaches or leaves it; a score only one entry holds has none (it ties with nobody).
void BoardStore::KeepBest(std::string_view board, const BoardEntry& e) {
  std::lock_guard lock(mutex_);
  const std::string key(board);
  const auto hasTree = [&](double score) {
    return db_->Run("SELECT 1 FROM board_ties WHERE board = $1 AND score = $2 LIMIT 1", {key, score})->Next();
  };
  InTransaction(*db_, [&] {
    Tally tally;
    if (auto stored = db_->Run("SELECT score, reached FROM board_entries WHERE board = $1 AND entry = $2",
                               {key, e.entry});
        stored->Next()) {
      const double old = stored->Real(0);
      if (old >= e.score) return;
      tally.Add(key, old, stored->Int(1), -1, hasTree(old));
    }
    bool tied = hasTree(e.score);
    if (!tied) {
      // The one entry holding the score so far joins the new tree.
      if (auto other = db_->Run("SELECT reached FROM board_entries WHERE board = $1 AND score = $2 LIMIT 1",
                                {key, e.score});
          other->Next()) {
        tally.AddTie(key, e.score, other->Int(0), 1);
        tied = true;
      }
    }
    const int64_t reached = NowMicros();
    db_->Run(kKeepBest,
             {key, e.entry, e.descriptor, e.name, e.avatar, e.packageId, e.score, reached, e.mode});
    tally.Add(key, e.score, reached, 1, tied);
    Write(tally, true, true);
  });
}

void BoardStore::InsertMany(const std::string& head, size_t columns, size_t rows,
                            const std::function<void(size_t, std::vector<SqlValue>&)>& row) {
  // Within both engines' limits on bound values.
  const size_t rowsAStatement = 4000 / columns;
  for (size_t first = 0; first < rows; first += rowsAStatement) {
    const size_t last = std::min(rows, first + rowsAStatement);
    std::string sql = head + " VALUES";
    std::vector<SqlValue> values;
    for (size_t i = first; i < last; ++i) {
      sql += i > first ? ",(" : "(";
      for (size_t column = 1; column <= columns; ++column)
        sql += "$" + std::to_string(values.size() + column) + (column < columns ? "," : ")");
      row(i, values);
    }
    db_->Run(sql, values);
  }
}

void BoardStore::AddNew(std::string_view board, const std::vector<BoardEntry>& entries) {
  std::lock_guard lock(mutex_);
  const std::string key(board);
  const int64_t start = NowMicros();
  std::map<double, int64_t> holders;
  for (const BoardEntry& e : entries) ++holders[e.score];
  Tally tally;
  for (size_t i = 0; i < entries.size(); ++i)
    tally.Add(key, entries[i].score, start + static_cast<int64_t>(i), 1, holders[entries[i].score] > 1);
  // The board has no rows yet, so its count rows are inserted, not added to.
  const std::vector<std::pair<std::tuple<std::string, int64_t, int64_t>, int64_t>> counts(
      tally.counts.begin(), tally.counts.end());
  const std::vector<std::pair<std::tuple<std::string, double, int64_t, int64_t>, int64_t>> ties(
      tally.ties.begin(), tally.ties.end());
  InTransaction(*db_, [&] {
    InsertMany(
        "INSERT INTO board_entries(board, entry, descriptor, name, avatar, package_id, score, reached, mode)",
        9, entries.size(), [&](size_t i, std::vector<SqlValue>& values) {
          const BoardEntry& e = entries[i];
          values.insert(values.end(), {key, e.entry, e.descriptor, e.name, e.avatar, e.packageId, e.score,
                                       start + static_cast<int64_t>(i), e.mode});
        });
    InsertMany("INSERT INTO board_counts(board, level, bucket, entries)", 4, counts.size(),
               [&](size_t i, std::vector<SqlValue>& values) {
                 const auto& [at, entries] = counts[i];
                 values.insert(values.end(), {std::get<0>(at), std::get<1>(at), std::get<2>(at), entries});
               });
    InsertMany("INSERT INTO board_ties(board, score, level, bucket, entries)", 5, ties.size(),
               [&](size_t i, std::vector<SqlValue>& values) {
                 const auto& [at, entries] = ties[i];
                 values.insert(values.end(),
                               {std::get<0>(at), std::get<1>(at), std::get<2>(at), std::get<3>(at), entries});
               });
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

std::optional<RankedEntry> BoardStore::Find(std::string_view board, std::string_view entry) {
  std::lock_guard lock(mutex_);
  auto own = db_->Run(kOwnWithPlaces, {std::string(board), std::string(entry)});
  if (!own->Next()) return std::nullopt;
  return RankedEntry{ReadEntry(*own), own->Int(8) + 1};
}

std::vector<RankedEntry> BoardStore::Around(std::string_view board, std::string_view entry, int64_t before) {
  std::lock_guard lock(mutex_);
  static const std::string kAround = kOwnWithPlaces + kJustAhead;
  auto rows = db_->Run(kAround, {std::string(board), std::string(entry), std::max<int64_t>(before, 0)});
  if (!rows->Next()) return {};
  RankedEntry own{ReadEntry(*rows), rows->Int(8) + 1};
  std::vector<RankedEntry> entries;
  while (rows->Next()) entries.push_back({ReadEntry(*rows), 0});
  std::reverse(entries.begin(), entries.end());
  for (size_t i = 0; i < entries.size(); ++i)
    entries[i].index = own.index - static_cast<int64_t>(entries.size() - i);
  entries.push_back(std::move(own));
  return entries;
}

}  // namespace tapline::server
