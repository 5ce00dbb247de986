// The reference server's boards at a million entries, on each engine: a top-100, the place of the best,
// the middle and the worst player (the worst must cost no more than a small factor of the best: places
// come from kept counts, not from counting rows), and a post that raises an entry.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "server/board_store.h"
#include "tests/support/postgres_cluster.h"

namespace tapline {
namespace {

using server::SqlValue;

constexpr int64_t kEntries = 1000000;
constexpr int64_t kBatch = 500;
constexpr const char* kBoard = "bench_board";

// Entry i scores (i × 7919) mod 1000003: a million distinct scores in a scattered order.
double ScoreOf(int64_t i) {
  return static_cast<double>((i * 7919) % 1000003);
}

std::string EntryOf(int64_t i) {
  return "device-" + std::to_string(i);
}

// Rows in batches of kBatch, one transaction: `columns` values per row after the board.
void InsertBatches(server::SqlConnection& db, const std::string& head, const std::string& row, int columns,
                   int64_t rows, const std::function<void(int64_t, std::vector<SqlValue>&)>& values) {
  server::InTransaction(db, [&] {
    for (int64_t first = 0; first < rows; first += kBatch) {
      const int64_t count = std::min(kBatch, rows - first);
      std::string sql = head;
      std::vector<SqlValue> bound{std::string(kBoard)};
      for (int64_t r = 0; r < count; ++r) {
        std::string text = row;
        for (int c = columns; c >= 1; --c) {
          const std::string mark = "?" + std::to_string(c);
          text.replace(text.find(mark), mark.size(), "$" + std::to_string(2 + r * columns + (c - 1)));
        }
        sql += (r ? ", " : "") + text;
        values(first + r, bound);
      }
      db.Run(sql, bound);
    }
  });
}

// A board of kEntries on one engine, filled once per run in bulk (entries and their counts), and the
// entries at the first, middle and last place.
struct Filled {
  std::unique_ptr<testing::PostgresCluster> cluster;
  std::filesystem::path folder;
  std::unique_ptr<server::BoardStore> store;
  std::string skipped;
  std::string best, middle, worst;

  ~Filled() {
    store.reset();
    cluster.reset();
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
};

std::unique_ptr<server::SqlConnection> Open(Filled& filled, bool postgres, std::string& connection) {
  if (!postgres) return server::OpenSqlite(filled.folder / "boards.db");
  if (connection.empty()) connection = filled.cluster->NewDatabase();
  return server::OpenPostgres(connection);
}

Filled& Board(bool postgres) {
  static std::unique_ptr<Filled> boards[2];
  std::unique_ptr<Filled>& filled = boards[postgres ? 1 : 0];
  if (filled) return *filled;
  filled = std::make_unique<Filled>();
  if (postgres) {
    filled->cluster = std::make_unique<testing::PostgresCluster>();
    if (!filled->cluster->Available()) {
      filled->skipped = "no PostgreSQL cluster: " + filled->cluster->Reason();
      return *filled;
    }
  } else {
    filled->folder = std::filesystem::temp_directory_path() / "tapline-board-bench";
    std::filesystem::remove_all(filled->folder);
    std::filesystem::create_directories(filled->folder);
  }
  std::string connection;
  {
    // The store makes the tables; the bulk rows go in beside it.
    server::BoardStore schema(Open(*filled, postgres, connection));
  }
  std::unique_ptr<server::SqlConnection> bulk = Open(*filled, postgres, connection);
  InsertBatches(*bulk,
                "INSERT INTO board_entries(board, entry, descriptor, name, avatar, package_id, score, "
                "reached, mode) VALUES ",
                "($1, ?1, '', '', '', '', ?2, ?3, 0)", 3, kEntries, [](int64_t i, std::vector<SqlValue>& v) {
                  v.emplace_back(EntryOf(i));
                  v.emplace_back(ScoreOf(i));
                  v.emplace_back(i);
                });
  std::map<std::pair<int64_t, int64_t>, int64_t> counts;
  for (int64_t i = 0; i < kEntries; ++i)
    for (int level = 0; level < 4; ++level)
      ++counts[{level, static_cast<int64_t>(ScoreOf(i)) >> (8 * level)}];
  std::vector<std::pair<std::pair<int64_t, int64_t>, int64_t>> rows(counts.begin(), counts.end());
  InsertBatches(*bulk, "INSERT INTO board_counts(board, level, bucket, entries) VALUES ", "($1, ?1, ?2, ?3)",
                3, static_cast<int64_t>(rows.size()), [&](int64_t r, std::vector<SqlValue>& v) {
                  v.emplace_back(rows[r].first.first);
                  v.emplace_back(rows[r].first.second);
                  v.emplace_back(rows[r].second);
                });
  if (postgres) bulk->Script("ANALYZE");
  bulk.reset();
  filled->store = std::make_unique<server::BoardStore>(Open(*filled, postgres, connection));
  std::vector<int64_t> order(kEntries);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [](int64_t a, int64_t b) { return ScoreOf(a) > ScoreOf(b); });
  filled->best = EntryOf(order.front());
  filled->middle = EntryOf(order[kEntries / 2]);
  filled->worst = EntryOf(order.back());
  return *filled;
}

bool Ready(benchmark::State& state, Filled& filled) {
  if (filled.store) return true;
  state.SkipWithError(filled.skipped.c_str());
  return false;
}

void BM_BoardTop100(benchmark::State& state) {
  Filled& filled = Board(state.range(0) == 1);
  if (!Ready(state, filled)) return;
  for (auto _ : state) benchmark::DoNotOptimize(filled.store->Top(kBoard, 100));
}
BENCHMARK(BM_BoardTop100)->ArgName("postgres")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Arg 1: 0 the best player, 1 the middle one, 2 the worst.
void BM_BoardRank(benchmark::State& state) {
  Filled& filled = Board(state.range(0) == 1);
  if (!Ready(state, filled)) return;
  const std::string& entry = state.range(1) == 0   ? filled.best
                             : state.range(1) == 1 ? filled.middle
                                                   : filled.worst;
  int64_t index = 0;
  for (auto _ : state) index = filled.store->Find(kBoard, entry)->index;
  state.counters["place"] = static_cast<double>(index);
}
BENCHMARK(BM_BoardRank)
    ->ArgNames({"postgres", "player"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

// Each post raises one entry past its score: the upsert and its count changes in one transaction.
void BM_BoardUpsert(benchmark::State& state) {
  Filled& filled = Board(state.range(0) == 1);
  if (!Ready(state, filled)) return;
  int64_t i = 0;
  double raise = 1000003;
  for (auto _ : state) {
    filled.store->KeepBest(kBoard, {EntryOf(i), "", "", "", "", raise, 0});
    i = (i + 104729) % kEntries;
    raise += 1;
  }
}
BENCHMARK(BM_BoardUpsert)->ArgName("postgres")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapline
