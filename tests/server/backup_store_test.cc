// The backup store on both engines: SQLite always, PostgreSQL on a throwaway cluster where the machine has
// one (else skipped, saying why).
#include "server/backup_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/io/temp_folder.h"
#include "tests/support/postgres_cluster.h"

namespace tapline::testing {
namespace {

using server::BackupRow;
using server::BackupStore;

// The parameter names the engine: "sqlite" opens a file in the test's own folder, and "postgres",
// the other value given, takes the cluster branch.
class BackupStoreTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "sqlite") {
      store_ = std::make_unique<BackupStore>(server::OpenSqlite(folder_ / "backups.db"));
      return;
    }
    cluster_ = std::make_unique<PostgresCluster>();
    // GTEST_SKIP returns from SetUp here and the test body is not run, so the still null store_ is
    // never dereferenced.
    if (!cluster_->Available()) GTEST_SKIP() << "PostgreSQL store tests skipped: " << cluster_->Reason();
    store_ = std::make_unique<BackupStore>(server::OpenPostgres(cluster_->NewDatabase()));
  }

  engine::testing::TempFolder folder_;
  std::unique_ptr<PostgresCluster> cluster_;
  // Declared last and so destroyed first: the store goes before the cluster and the folder its
  // database lives in.
  std::unique_ptr<BackupStore> store_;
};

TEST_P(BackupStoreTest, ASaveReplacesTheIdsEntriesKeepingTheirOrderAndText) {
  EXPECT_FALSE(store_->Load("wren")) << "never saved";
  // The first and last rows are equal, so a store that keyed rows by their text or key would give
  // back three instead of four.
  const std::vector<BackupRow> first = {
      {"1", "b-key", 9}, {"\xC3\x96sk \xE2\x98\x85", "a-key", 18}, {"", "empty", 18}, {"1", "b-key", 9}};
  store_->Save("wren", "device-1", first);
  store_->Save("other", "device-2", {{"x", "y", 13}});
  EXPECT_EQ(store_->Load("wren"), first) << "order, repeats, empty and non-ASCII texts kept";

  const std::vector<BackupRow> second = {{"0,5", "colour", 13}};
  // Sent from another device than the first save, yet it replaces those rows: entries belong to
  // the id, not to the id and device together.
  store_->Save("wren", "device-3", second);
  EXPECT_EQ(store_->Load("wren"), second) << "the earlier entries are gone";
  store_->Save("wren", "device-3", {});
  EXPECT_EQ(store_->Load("wren"), std::vector<BackupRow>{}) << "saved empty is not unknown";
  EXPECT_EQ(store_->Load("other"), (std::vector<BackupRow>{{"x", "y", 13}}));
  EXPECT_FALSE(store_->Load("WREN")) << "ids are matched exactly";
}

INSTANTIATE_TEST_SUITE_P(Engines, BackupStoreTest, ::testing::Values("sqlite", "postgres"));

}  // namespace
}  // namespace tapline::testing
