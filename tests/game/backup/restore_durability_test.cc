// A restore killed at any moment leaves the stored preferences as they were or as restored, never a mix,
// and any kept copy holds the old data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "game/backup/backup_restore.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/backup/backed_up_families.h"
#include "tests/game/backup/stored_rows.h"
#include "tests/support/killed_child.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;
using engine::PreferenceEntries;
using engine::SqlitePreferenceStore;

constexpr int kSongs = 10000;  // two unlock keys each: a 20,000-entry answer

class RestoreDurabilityTest : public engine::testing::WorldTest {
 protected:
  RestoreDurabilityTest() {
    std::vector<Song> songs;
    for (int i = 0; i < kSongs; ++i) songs.push_back(testing::BareSong("song-" + std::to_string(i), "w1"));
    families_.Level()->listSong = testing::SongList(std::move(songs));
    for (int i = 0; i < kSongs; ++i) {
      for (const char* prefix : {"MAP-", "SONG-"}) {
        const std::string key = std::string(prefix) + "UnlockCharactersong-" + std::to_string(i);
        oldRows_[key] = 1;
        newRows_[key] = 2;
        BackupData entry;
        entry.key = key;
        entry.data = "2";
        entry.typeCode = 9;
        answer_.push_back(entry);
      }
    }
  }

  // The folder holding exactly the old rows, and no store open in this process.
  void ResetFolder() {
    PlayerPrefs::Use(nullptr);
    std::filesystem::remove_all(folder_.Path());
    std::filesystem::create_directories(folder_.Path());
    auto store = SqlitePreferenceStore::Open(folder_.Path());
    ASSERT_TRUE(store.Ok());
    engine::PreferenceBatch batch;
    for (const auto& [key, value] : oldRows_) batch.changes.push_back({key, value});
    ASSERT_TRUE(store.Value()->Commit(batch).Ok());
  }

  // What the restoring child reports.
  enum Step : int32_t { kOpened = 1, kRestored, kFailed };

  // A child process that opens the folder's store, restores the answer, reports each of the two, then
  // waits to be killed. Started once it has reported its store open.
  std::unique_ptr<engine::testing::KilledChild> StartRestore() {
    auto child = std::make_unique<engine::testing::KilledChild>([this](int reportTo) {
      auto store = SqlitePreferenceStore::Open(folder_.Path());
      if (!store.Ok()) ::_exit(2);
      PlayerPrefs::Use(std::move(store).Value());
      const auto report = [reportTo](int32_t step) {
        if (::write(reportTo, &step, sizeof step) != sizeof step) ::_exit(4);
      };
      report(kOpened);
      report(RestoreBackupEntries(answer_).Ok() ? kRestored : kFailed);
      for (;;) ::pause();
    });
    int32_t step = 0;
    EXPECT_TRUE(child->Started() && child->Read(step) && step == kOpened) << "the child opened no store";
    return child;
  }

  testing::BackedUpFamilies families_;
  engine::testing::TempFolder folder_;
  PreferenceEntries oldRows_, newRows_;
  std::vector<BackupData> answer_;
};

TEST_F(RestoreDurabilityTest, AKilledRestoreLeavesTheOldRowsOrTheNewAndKeptCopiesOfTheOld) {
  ResetFolder();
  std::chrono::microseconds whole{};
  {
    const auto child = StartRestore();
    const auto start = std::chrono::steady_clock::now();
    int32_t step = 0;
    ASSERT_TRUE(child->Read(step) && step == kRestored) << "a restore left to run finishes";
    whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_TRUE(child->Kill());
  }
  EXPECT_EQ(testing::StoredRows(folder_ / SqlitePreferenceStore::kFileName), newRows_);

  std::mt19937 random(59);
  std::uniform_int_distribution<int64_t> moment(0, whole.count());
  int sawOld = 0, sawNew = 0;
  constexpr std::string_view kKept = "prefs.sqlite.before-restore-";
  for (int trial = 0; trial < 50; ++trial) {
    SCOPED_TRACE(trial);
    ResetFolder();
    {
      const auto child = StartRestore();
      std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
      EXPECT_TRUE(child->Kill());
    }
    const PreferenceEntries rows = testing::StoredRows(folder_ / SqlitePreferenceStore::kFileName);
    ASSERT_TRUE(rows == oldRows_ || rows == newRows_) << rows.size() << " rows, a mix";
    (rows == oldRows_ ? sawOld : sawNew)++;
    for (const auto& item : std::filesystem::directory_iterator(folder_.Path())) {
      const std::string name = item.path().filename().string();
      // Only the named copies count: a copy killed midway (with its journal) is discarded by the next one.
      const std::string_view number = std::string_view(name).substr(std::min(name.size(), kKept.size()));
      if (name.starts_with(kKept) && !number.empty() &&
          std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        EXPECT_EQ(testing::StoredRows(item.path()), oldRows_) << name;
      }
    }
  }
  RecordProperty("killedBeforeTheSwap", sawOld);
  RecordProperty("killedAfterTheSwap", sawNew);
}

}  // namespace
}  // namespace tapline
