// The board store on both engines: SQLite always, PostgreSQL on a throwaway cluster where the machine has
// one (else skipped, saying why).
#include "server/board_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/io/temp_folder.h"
#include "tests/support/postgres_cluster.h"

namespace tapline::testing {
namespace {

using server::BoardEntry;
using server::BoardStore;
using server::RankedEntry;

class BoardStoreTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "sqlite") {
      store_ = std::make_unique<BoardStore>(server::OpenSqlite(folder_ / "boards.db"));
      return;
    }
    cluster_ = std::make_unique<PostgresCluster>();
    if (!cluster_->Available()) GTEST_SKIP() << "PostgreSQL store tests skipped: " << cluster_->Reason();
    store_ = std::make_unique<BoardStore>(server::OpenPostgres(cluster_->NewDatabase()));
  }

  void Post(const std::string& entry, double score, const std::string& descriptor = "d") {
    store_->KeepBest("board", BoardEntry{entry, descriptor, "", "", "app", score, 0});
  }

  engine::testing::TempFolder folder_;
  std::unique_ptr<PostgresCluster> cluster_;
  std::unique_ptr<BoardStore> store_;
};

TEST_P(BoardStoreTest, EveryEntryKeepsTheBestOfItsPosts) {
  Post("a", 500, "first");
  Post("a", 400, "lower");
  Post("a", 500, "equal");
  Post("b", 10.5);
  Post("b", 700.25, "raised");
  const std::vector<RankedEntry> top = store_->Top("board", 10);
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].entry.entry, "b");
  EXPECT_DOUBLE_EQ(top[0].entry.score, 700.25);
  EXPECT_EQ(top[0].entry.descriptor, "raised");
  EXPECT_EQ(top[1].entry.descriptor, "first") << "a lower or equal post changes nothing";
  EXPECT_TRUE(store_->Top("other", 10).empty()) << "boards are apart";
  EXPECT_FALSE(store_->Find("board", "nobody"));
  EXPECT_TRUE(store_->Around("board", "nobody", 2).empty());
}

// Places come from the kept counts and a tie's index range, not from counting rows: scores spread over
// every level of the counts (bucket edges, ties, fractions, the largest score) and entries raised across
// them must rank exactly as the board's order says.
TEST_P(BoardStoreTest, PlacesMatchTheBoardOrderAcrossEveryLevelOfTheCounts) {
  struct Model {
    std::string entry;
    double score;
    int reached;
  };
  std::vector<Model> model;
  int clock = 0;
  auto post = [&](const std::string& entry, double score) {
    Post(entry, score);
    auto found = std::find_if(model.begin(), model.end(), [&](const Model& m) { return m.entry == entry; });
    if (found == model.end()) {
      model.push_back({entry, score, ++clock});
    } else if (score > found->score) {
      *found = {entry, score, ++clock};
    }
  };
  const double scores[] = {0,          0.5,        1,          255,   256,      256,
                           256.75,     65535,      65536,      70000, 16777215, 16777216,
                           2147483647, 2147483646, 2147483647, 300,   300,      1e6};
  for (size_t i = 0; i < std::size(scores); ++i) post("e" + std::to_string(100 + i), scores[i]);
  post("e101", 65537);  // across two levels
  post("e103", 254);    // lower: kept
  post("e104", 256.5);  // within its whole score
  post("e100", 2147483647);
  std::stable_sort(model.begin(), model.end(), [](const Model& a, const Model& b) {
    return a.score != b.score ? a.score > b.score : a.reached < b.reached;
  });

  const std::vector<RankedEntry> top = store_->Top("board", 100);
  ASSERT_EQ(top.size(), model.size());
  for (size_t i = 0; i < model.size(); ++i) {
    SCOPED_TRACE(model[i].entry);
    EXPECT_EQ(top[i].entry.entry, model[i].entry);
    EXPECT_EQ(top[i].index, static_cast<int64_t>(i + 1));
    const std::optional<RankedEntry> own = store_->Find("board", model[i].entry);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->index, static_cast<int64_t>(i + 1));
    const std::vector<RankedEntry> around = store_->Around("board", model[i].entry, 2);
    ASSERT_EQ(around.size(), std::min<size_t>(i, 2) + 1);
    for (size_t k = 0; k < around.size(); ++k) {
      const size_t place = i + 1 - around.size() + k;
      EXPECT_EQ(around[k].entry.entry, model[place].entry);
      EXPECT_EQ(around[k].index, static_cast<int64_t>(place + 1));
    }
  }
  EXPECT_EQ(store_->Top("board", 3).size(), 3u);
  EXPECT_EQ(store_->Around("board", model.back().entry, 0).size(), 1u);
}

// Many entries at one score rank by when they reached it, from the tie counts: a board filled at once
// (each entry a microsecond after the one before, across many count buckets), then entries posted into
// and out of the tie.
TEST_P(BoardStoreTest, EqualScoresRankByWhenTheyWereReached) {
  std::vector<BoardEntry> filled;
  std::vector<std::pair<std::string, double>> model;  // in board order once sorted
  for (int i = 0; i < 3000; ++i) {
    const double score = i % 3 == 0 ? 100 : 500;
    filled.push_back(BoardEntry{"t" + std::to_string(i), "d", "", "", "app", score, 0});
    model.emplace_back(filled.back().entry, score);
  }
  store_->AddNew("board", filled);
  const auto post = [&](const std::string& entry, double score) {
    Post(entry, score);
    std::erase_if(model, [&](const auto& m) { return m.first == entry; });
    model.emplace_back(entry, score);
  };
  post("t3", 500);      // joins the tie last
  post("t1", 600);      // leaves it
  post("late", 500);    // new, after t3
  post("single", 700);  // a score nobody shares
  post("pair", 300);
  post("pair2", 300);  // a second entry makes the score's tie counts
  std::stable_sort(model.begin(), model.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  for (size_t i = 0; i < model.size(); ++i) {
    // The ends, every 97th, and every entry that was posted.
    const std::string& name = model[i].first;
    if (i >= 10 && i + 10 < model.size() && i % 97 != 0 && name.starts_with("t") && name != "t3") continue;
    SCOPED_TRACE(model[i].first);
    const std::optional<RankedEntry> own = store_->Find("board", model[i].first);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->index, static_cast<int64_t>(i + 1));
    const std::vector<RankedEntry> around = store_->Around("board", model[i].first, 2);
    ASSERT_EQ(around.size(), std::min<size_t>(i, 2) + 1);
    for (size_t k = 0; k < around.size(); ++k)
      EXPECT_EQ(around[k].entry.entry, model[i + 1 - around.size() + k].first);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, BoardStoreTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

// A database file written before the counts were kept: they are made from its entries when it opens.
TEST(BoardStoreFileTest, AFileWithoutCountsGetsThemFromItsEntries) {
  engine::testing::TempFolder folder;
  const std::filesystem::path file = folder / "old.db";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db,
                     "CREATE TABLE board_entries(board TEXT NOT NULL, entry TEXT NOT NULL, descriptor TEXT "
                     "NOT NULL, name TEXT NOT NULL, avatar TEXT NOT NULL, package_id TEXT NOT NULL, score "
                     "REAL NOT NULL, reached INTEGER NOT NULL, mode INTEGER NOT NULL, PRIMARY KEY(board, "
                     "entry));"
                     "INSERT INTO board_entries VALUES('b', 'low', '', '', '', '', 10, 1, 0),"
                     "('b', 'high', '', '', '', '', 70000, 2, 0), ('b', 'mid', '', '', '', '', 300, 3, 0),"
                     "('c', 'only', '', '', '', '', 5, 4, 0);",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
  }
  BoardStore store(server::OpenSqlite(file));
  EXPECT_EQ(store.Find("b", "high")->index, 1);
  EXPECT_EQ(store.Find("b", "mid")->index, 2);
  EXPECT_EQ(store.Find("b", "low")->index, 3);
  EXPECT_EQ(store.Find("c", "only")->index, 1);
  store.KeepBest("b", BoardEntry{"low", "", "", "", "", 80000, 0});
  EXPECT_EQ(store.Find("b", "low")->index, 1);
  EXPECT_EQ(store.Find("b", "mid")->index, 3);
}

}  // namespace
}  // namespace tapline::testing
