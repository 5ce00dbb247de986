// The reference server's boards at 10^4, 10^5 and 10^6 entries, on each engine, with spread scores and with
// every entry at one score: a top-100, the place of the best, middle and worst player and the middle
// player's neighbourhood (each within a small factor of the top-100: places come from kept counts, not
// from counting rows), a post that raises an entry, and the game's total-board request over HTTPS on a
// kept-alive connection beside the same two queries in-process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/board_store.h"
#include "server/game_server.h"
#include "server/seeding.h"
#include "server/setting_names.h"
#include "tests/support/postgres_cluster.h"

namespace tapline {
namespace {

constexpr int64_t kSizes[] = {10000, 100000, 1000000};

// Entry i of a spread board scores (i × 7919) mod 1000003: distinct scores in a scattered order.
double ScoreOf(int64_t i, bool equal) {
  return equal ? 5000 : static_cast<double>((i * 7919) % 1000003);
}

std::string EntryOf(int64_t i) {
  return "device-" + std::to_string(i);
}

struct Board {
  std::string key;
  std::string best, middle, worst;
};

// One engine's database with every board filled once per run (one transaction each), and the server
// over it, started when an HTTPS benchmark first asks.
struct Engine {
  std::unique_ptr<testing::PostgresCluster> cluster;
  std::filesystem::path folder;
  std::string connection;
  std::shared_ptr<server::BoardStore> store;
  std::string skipped;
  std::map<std::pair<int64_t, bool>, Board> boards;
  std::unique_ptr<server::Store> data;
  std::unique_ptr<server::GameServer> server;
  std::thread serving;
  int port = -1;
  server::CertificateFiles certificate;

  ~Engine() {
    if (server) {
      server->Stop();
      serving.join();
    }
    server.reset();
    store.reset();
    data.reset();
    cluster.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::unique_ptr<server::SqlConnection> Open() {
    return cluster ? server::OpenPostgres(connection) : server::OpenSqlite(folder / "server.db");
  }
};

Engine& EngineOf(bool postgres) {
  static std::unique_ptr<Engine> engines[2];
  std::unique_ptr<Engine>& engine = engines[postgres ? 1 : 0];
  if (engine) return *engine;
  engine = std::make_unique<Engine>();
  engine->folder =
      std::filesystem::temp_directory_path() / (postgres ? "tapline-board-bench-pg" : "tapline-board-bench");
  std::filesystem::remove_all(engine->folder);
  std::filesystem::create_directories(engine->folder);
  if (postgres) {
    engine->cluster = std::make_unique<testing::PostgresCluster>();
    if (!engine->cluster->Available()) {
      engine->skipped = "no PostgreSQL cluster: " + engine->cluster->Reason();
      return *engine;
    }
    engine->connection = engine->cluster->NewDatabase();
  }
  engine->store = std::make_shared<server::BoardStore>(engine->Open());
  return *engine;
}

const Board* BoardOf(benchmark::State& state, Engine& engine, int64_t size, bool equal) {
  if (!engine.store) {
    state.SkipWithError(engine.skipped.c_str());
    return nullptr;
  }
  Board& board = engine.boards[{size, equal}];
  if (!board.key.empty()) return &board;
  board.key = "bench_" + std::to_string(size) + (equal ? "_equal" : "_spread");
  std::vector<server::BoardEntry> entries;
  entries.reserve(size);
  for (int64_t i = 0; i < size; ++i)
    entries.push_back({EntryOf(i), "d", "", "", "app", ScoreOf(i, equal), 0});
  engine.store->AddNew(board.key, entries);
  if (engine.cluster) engine.Open()->Script("ANALYZE");
  std::vector<int64_t> order(size);
  for (int64_t i = 0; i < size; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [equal](int64_t a, int64_t b) { return ScoreOf(a, equal) > ScoreOf(b, equal); });
  board.best = EntryOf(order.front());
  board.middle = EntryOf(order[size / 2]);
  board.worst = EntryOf(order.back());
  return &board;
}

// The arguments every board benchmark takes: engine, size and scores.
struct Args {
  Engine& engine;
  const Board* board;
};
Args Read(benchmark::State& state) {
  Engine& engine = EngineOf(state.range(0) == 1);
  return {engine, BoardOf(state, engine, kSizes[state.range(1)], state.range(2) == 1)};
}

void BoardArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"postgres", "size", "equal"})
      ->ArgsProduct({{0, 1}, {0, 1, 2}, {0, 1}})
      ->Unit(benchmark::kMicrosecond);
}

void BM_BoardTop100(benchmark::State& state) {
  const Args args = Read(state);
  if (!args.board) return;
  for (auto _ : state) benchmark::DoNotOptimize(args.engine.store->Top(args.board->key, 100));
}
BENCHMARK(BM_BoardTop100)->Apply(BoardArgs);

// Arg 3: 0 the best player, 1 the middle one, 2 the worst.
void BM_BoardRank(benchmark::State& state) {
  const Args args = Read(state);
  if (!args.board) return;
  const std::string& entry = state.range(3) == 0   ? args.board->best
                             : state.range(3) == 1 ? args.board->middle
                                                   : args.board->worst;
  int64_t index = 0;
  for (auto _ : state) index = args.engine.store->Find(args.board->key, entry)->index;
  state.counters["place"] = static_cast<double>(index);
}
BENCHMARK(BM_BoardRank)
    ->ArgNames({"postgres", "size", "equal", "player"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

// The middle player and the two ahead, as the game asks.
void BM_BoardNeighbourhood(benchmark::State& state) {
  const Args args = Read(state);
  if (!args.board) return;
  for (auto _ : state)
    benchmark::DoNotOptimize(args.engine.store->Around(args.board->key, args.board->middle, 2));
}
BENCHMARK(BM_BoardNeighbourhood)->Apply(BoardArgs);

// Each post raises one entry past its score: the upsert and its count changes in one transaction.
void BM_BoardUpsert(benchmark::State& state) {
  const Args args = Read(state);
  if (!args.board) return;
  const int64_t size = kSizes[state.range(1)];
  int64_t i = 0;
  double raise = 1000003;
  for (auto _ : state) {
    args.engine.store->KeepBest(args.board->key, {EntryOf(i), "d", "", "", "app", raise, 0});
    i = (i + 104729) % size;
    raise += 1;
  }
}
BENCHMARK(BM_BoardUpsert)->Apply(BoardArgs);

// The game's total-board request's two queries in-process: the top 100 and the middle player's place
// with the two ahead.
void BM_TotalBoardQueries(benchmark::State& state) {
  const Args args = Read(state);
  if (!args.board) return;
  for (auto _ : state) {
    benchmark::DoNotOptimize(args.engine.store->Top(args.board->key, 100));
    benchmark::DoNotOptimize(args.engine.store->Around(args.board->key, args.board->middle, 2));
  }
}
BENCHMARK(BM_TotalBoardQueries)->Apply(BoardArgs);

int ServerPort(Engine& engine) {
  if (engine.server) return engine.port;
  engine.data = std::make_unique<server::Store>(engine.Open());
  server::EnsureSecrets(*engine.data);
  engine.certificate = server::GenerateCertificate(engine.folder);
  engine.server = std::make_unique<server::GameServer>(
      *engine.data, engine.store, std::make_shared<server::BackupStore>(engine.Open()), engine.certificate);
  engine.port = engine.server->Bind(0);
  engine.serving = std::thread([&engine] { engine.server->Serve(); });
  return engine.port;
}

// The same request over HTTPS, on one kept-alive connection.
void BM_TotalBoardOverHttps(benchmark::State& state) {
  const Args args = Read(state);
  if (!args.board) return;
  httplib::SSLClient client("localhost", ServerPort(args.engine));
  client.set_ca_cert_path(args.engine.certificate.certificate.c_str());
  client.enable_server_certificate_verification(true);
  client.set_keep_alive(true);
  const httplib::Headers token{
      {"cloudToken", *args.engine.data->Setting(server::setting::kSongLeaderboardToken)}};
  const std::string path = "/songLeaderboard/leaderboard?leaderboardKey=" + args.board->key +
                           "&deviceId=" + args.board->middle + "&top=100&before=2";
  for (auto _ : state) {
    httplib::Result answer = client.Get(path, token);
    if (!answer || answer->status != 200) {
      state.SkipWithError("the request failed");
      return;
    }
    benchmark::DoNotOptimize(answer->body);
  }
}
BENCHMARK(BM_TotalBoardOverHttps)->Apply(BoardArgs);

}  // namespace
}  // namespace tapline
