// The server's store on each engine: bytes kept as given, ids and orders that hold on both, the hit
// counter's bound, and a file of an earlier server opened with its rows in their order.
#include "server/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "tests/engine/io/temp_folder.h"
#include "tests/support/postgres_cluster.h"

namespace tapline::testing {
namespace {

class StoreTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      cluster_ = std::make_unique<PostgresCluster>();
      if (!cluster_->Available()) GTEST_SKIP() << "PostgreSQL store tests skipped: " << cluster_->Reason();
      connection_ = cluster_->NewDatabase();
    }
    store_ = std::make_unique<server::Store>(Open());
  }

  // Another connection to the store's database.
  std::unique_ptr<server::SqlConnection> Open() {
    return GetParam() ? server::OpenPostgres(connection_) : server::OpenSqlite(folder_.Path() / "server.db");
  }

  engine::testing::TempFolder folder_;
  std::unique_ptr<PostgresCluster> cluster_;
  std::string connection_;
  std::unique_ptr<server::Store> store_;
};

TEST_P(StoreTest, BytesThatAreNoTextComeBackAsTheyWent) {
  const std::string bytes("\x00\xFF\xFE text \x80", 11);
  store_->PutFile("song.ogg", bytes);
  EXPECT_EQ(store_->File("song.ogg")->content, bytes);
  store_->SaveAvatar("a1", "d1", bytes);
  EXPECT_EQ(store_->Avatar("a1"), bytes);
  store_->RecordRequest({"POST", std::string("/p\xFF", 3), std::string("q=\x00", 3), bytes, 200});
  const std::vector<server::SeenRequest> seen = store_->SeenRequests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].path, std::string("/p\xFF", 3));
  EXPECT_EQ(seen[0].query, std::string("q=\x00", 3));
  EXPECT_EQ(seen[0].body, bytes);
}

TEST_P(StoreTest, IdsRiseAndRowsKeepTheOrderTheyCameIn) {
  const server::FeedbackRecord feedback{"d1", "app", 1, "mira@tapline.example", "text", 0};
  const int64_t first = store_->AddFeedback(feedback);
  EXPECT_GT(store_->AddFeedback(feedback), first);
  for (const char* key : {"zeta", "alpha", "mid"}) store_->UpsertPlayerInfo("k", {key, 5, "app"});
  store_->UpsertPlayerInfo("k", {"alpha", 9, "app"});
  const std::vector<server::PlayerInfoRow> rows = store_->PlayerInfoRows("k");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].userKey, "zeta");
  EXPECT_EQ(rows[1].userKey, "alpha");
  EXPECT_EQ(rows[1].value, 9) << "raised in place";
  EXPECT_EQ(rows[2].userKey, "mid");
  for (int i = 0; i < 5; ++i) store_->SaveAvatar("a" + std::to_string(i), "d1", "jpeg");
  store_->SaveAvatar("other", "d2", "jpeg");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(store_->Avatar("a" + std::to_string(i)).has_value(), i >= 2) << i;
  EXPECT_TRUE(store_->Avatar("other"));
}

TEST_P(StoreTest, TheHitCounterKeepsTheNamesHitMostRecently) {
  // A full counter of names hit long ago, "n0" to "n4095", written in one statement.
  Open()->Run(
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < $1) "
      "INSERT INTO hits(name, count, hit_at) SELECT 'n' || i, 1, 0 FROM n",
      {server::Store::kHitNames});
  store_->AddHit("n0");
  EXPECT_EQ(store_->Hits("n1"), 1) << "a full counter drops nothing";
  store_->AddHit("fresh");
  EXPECT_EQ(store_->Hits("n0"), 2);
  EXPECT_EQ(store_->Hits("fresh"), 1);
  EXPECT_EQ(store_->Hits("n1"), 0) << "the first of those hit longest ago gives way";
  EXPECT_EQ(store_->Hits("n2"), 1);
  store_->AddHit("fresher");
  EXPECT_EQ(store_->Hits("n10"), 0) << "then the next";
  EXPECT_EQ(store_->Hits("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, StoreTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Postgres" : "Sqlite"; });

// A file an earlier server wrote: no order columns, rows in rowid order, ids counted by SQLite.
TEST(StoreFileTest, AnEarlierServersFileKeepsItsRowsAndTheirOrder) {
  engine::testing::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "server.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, R"sql(
CREATE TABLE player_info(leaderboard_key TEXT NOT NULL, user_key TEXT NOT NULL, value INTEGER NOT NULL,
  package_id TEXT NOT NULL, PRIMARY KEY(leaderboard_key, user_key));
CREATE TABLE avatars(avatar_id TEXT PRIMARY KEY, device_id TEXT NOT NULL, jpeg BLOB NOT NULL, saved_at INTEGER NOT NULL);
CREATE TABLE hits(name TEXT PRIMARY KEY, count INTEGER NOT NULL);
CREATE TABLE requests(id INTEGER PRIMARY KEY AUTOINCREMENT, method TEXT NOT NULL, path TEXT NOT NULL,
  query TEXT NOT NULL, body TEXT NOT NULL, received_at INTEGER NOT NULL);
INSERT INTO player_info VALUES('k', 'zeta', 1, 'app'), ('k', 'alpha', 2, 'app');
INSERT INTO avatars VALUES('a0', 'd1', x'FFD8', 1), ('a1', 'd1', x'FFD8', 1), ('a2', 'd1', x'FFD8', 1);
INSERT INTO hits VALUES('old', 4);
INSERT INTO requests(method, path, query, body, received_at) VALUES('GET', '/ping', '', '', 1);
)sql",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  server::Store store(file);
  store.UpsertPlayerInfo("k", {"beta", 3, "app"});
  std::vector<std::string> keys;
  for (const server::PlayerInfoRow& row : store.PlayerInfoRows("k")) keys.push_back(row.userKey);
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "beta"}));
  store.SaveAvatar("a3", "d1", "jpeg");
  EXPECT_FALSE(store.Avatar("a0")) << "the oldest of four gives way";
  EXPECT_TRUE(store.Avatar("a1"));
  store.AddHit("old");
  EXPECT_EQ(store.Hits("old"), 5);
  store.RecordRequest({"GET", "/country", "", "", 200});
  const std::vector<server::SeenRequest> seen = store.SeenRequests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].path, "/ping");
  EXPECT_EQ(seen[0].status, 0);
  EXPECT_EQ(seen[1].path, "/country");
  EXPECT_EQ(seen[1].status, 200);
}

}  // namespace
}  // namespace tapline::testing
