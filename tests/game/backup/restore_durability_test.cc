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

#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "game/backup/backup_restore.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/backup/backed_up_families.h"
#include "tests/game/backup/stored_rows.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/killed_child.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;
using engine::PreferenceEntries;
using engine::SqlitePreferenceStore;

constexpr int kSongs = 10000;  // two unlock keys each: a 20,000-entry answer

// The songs a backup walks, and an answer that changes every one of their unlock rows. Needs a World.
struct LargeRestore {
  LargeRestore() {
    std::vector<Song> songs;
    for (int i = 0; i < kSongs; ++i) songs.push_back(testing::BareSong("song-" + std::to_string(i), "w1"));
    families.Level()->listSong = testing::SongList(std::move(songs));
    for (int i = 0; i < kSongs; ++i) {
      for (const char* prefix : {"MAP-", "SONG-"}) {
        const std::string key = std::string(prefix) + "UnlockCharactersong-" + std::to_string(i);
        oldRows[key] = 1;
        newRows[key] = 2;
        BackupData entry;
        entry.key = key;
        entry.data = "2";
        entry.typeCode = 9;
        answer.push_back(entry);
      }
    }
  }

  testing::BackedUpFamilies families;
  PreferenceEntries oldRows, newRows;
  std::vector<BackupData> answer;
};

// What the restoring child reports.
enum Step : int32_t { kOpened = 1, kRestored, kFailed };

// The child: on its store, restores the answer, reports the store open and the restore's end, then waits
// to be killed.
TAPLINE_CHILD_ENTRY(RestoreLargeAnswer) {
  engine::World world;
  const LargeRestore restore;
  const auto report = [&context](int32_t step) {
    if (::write(context.reportTo, &step, sizeof step) != sizeof step) ::_exit(4);
  };
  report(kOpened);
  report(RestoreBackupEntries(restore.answer).Ok() ? kRestored : kFailed);
  for (;;) ::pause();
}

// The restore of the answer, to its end.
TAPLINE_CHILD_ENTRY(RestoreLargeAnswerOnce) {
  engine::World world;
  const LargeRestore restore;
  if (!RestoreBackupEntries(restore.answer).Ok()) ::_exit(3);
}

class RestoreDurabilityTest : public engine::testing::WorldTest {
 protected:
  // The folder holding exactly the old rows, and no store open in this process.
  void ResetFolder() {
    PlayerPrefs::Use(nullptr);
    std::filesystem::remove_all(folder_.Path());
    std::filesystem::create_directories(folder_.Path());
    auto store = SqlitePreferenceStore::Open(folder_.Path());
    ASSERT_TRUE(store.Ok());
    engine::PreferenceBatch batch;
    for (const auto& [key, value] : restore_.oldRows) batch.changes.push_back({key, value});
    ASSERT_TRUE(store.Value()->Commit(batch).Ok());
  }

  // The restoring child, started once it has reported its store open.
  std::unique_ptr<engine::testing::KilledChild> StartRestore() {
    auto child = std::make_unique<engine::testing::KilledChild>(
        "RestoreLargeAnswer", "", engine::testing::ChildOptions{.folder = folder_.Path()});
    int32_t step = 0;
    EXPECT_TRUE(child->Started() && child->Read(step) && step == kOpened) << "the child opened no store";
    return child;
  }

  LargeRestore restore_;
  engine::testing::TempFolder folder_;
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
  EXPECT_EQ(testing::StoredRows(folder_ / SqlitePreferenceStore::kFileName), restore_.newRows);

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
    ASSERT_TRUE(rows == restore_.oldRows || rows == restore_.newRows) << rows.size() << " rows, a mix";
    (rows == restore_.oldRows ? sawOld : sawNew)++;
    for (const auto& item : std::filesystem::directory_iterator(folder_.Path())) {
      const std::string name = item.path().filename().string();
      // Only the named copies count: a copy killed midway (with its journal) is discarded by the next one.
      const std::string_view number = std::string_view(name).substr(std::min(name.size(), kKept.size()));
      if (name.starts_with(kKept) && !number.empty() &&
          std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        EXPECT_EQ(testing::StoredRows(item.path()), restore_.oldRows) << name;
      }
    }
  }
  RecordProperty("killedBeforeTheSwap", sawOld);
  RecordProperty("killedAfterTheSwap", sawNew);
}

// Killed right after each of its commits (the copy it keeps of the old rows is one), a restore leaves the
// old rows or the restored ones.
TEST_F(RestoreDurabilityTest, ARestoreKilledAfterAnyCommitLeavesTheOldRowsOrTheRestoredOnes) {
  ResetFolder();
  PlayerPrefs::Use(nullptr);
  engine::testing::KillSweepResult result;
  EXPECT_TRUE(engine::testing::RunKillSweep(
      {.scenario = "RestoreLargeAnswerOnce",
       .seed = folder_.Path(),
       .keys = {"MAP-UnlockCharactersong-0", "SONG-UnlockCharactersong-0", "MAP-UnlockCharactersong-9999",
                "SONG-UnlockCharactersong-9999"}},
      &result));
  EXPECT_GE(result.commits, 2) << "the copy and the restore";
  EXPECT_EQ(result.after["SONG-UnlockCharactersong-9999"], "i:2");
}

}  // namespace
}  // namespace tapline
