// A restore killed at any moment leaves the stored preferences as they were or as restored, never a mix,
// and any kept copy holds the old data.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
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

  // A child process that opens the folder's store and restores the answer; killed after `delay` unless it
  // ends first. Whether it finished its restore.
  bool RunChild(std::chrono::microseconds delay) {
    const pid_t child = fork();
    if (child == 0) {
      auto store = SqlitePreferenceStore::Open(folder_.Path());
      if (!store.Ok()) _exit(2);
      PlayerPrefs::Use(std::move(store).Value());
      _exit(RestoreBackupEntries(answer_).Ok() ? 0 : 1);
    }
    const auto deadline = std::chrono::steady_clock::now() + delay;
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    if (ended == 0) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  testing::BackedUpFamilies families_;
  engine::testing::TempFolder folder_;
  PreferenceEntries oldRows_, newRows_;
  std::vector<BackupData> answer_;
};

TEST_F(RestoreDurabilityTest, AKilledRestoreLeavesTheOldRowsOrTheNewAndKeptCopiesOfTheOld) {
  ResetFolder();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(RunChild(std::chrono::seconds(30))) << "a restore left to run finishes";
  const auto whole =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_EQ(testing::StoredRows(folder_ / SqlitePreferenceStore::kFileName), newRows_);

  std::mt19937 random(59);
  std::uniform_int_distribution<int64_t> moment(0, whole.count());
  int sawOld = 0, sawNew = 0;
  constexpr std::string_view kKept = "prefs.sqlite.before-restore-";
  for (int trial = 0; trial < 50; ++trial) {
    SCOPED_TRACE(trial);
    ResetFolder();
    RunChild(std::chrono::microseconds(moment(random)));
    const PreferenceEntries rows = testing::StoredRows(folder_ / SqlitePreferenceStore::kFileName);
    ASSERT_TRUE(rows == oldRows_ || rows == newRows_) << rows.size() << " rows, a mix";
    (rows == oldRows_ ? sawOld : sawNew)++;
    for (const auto& item : std::filesystem::directory_iterator(folder_.Path())) {
      const std::string name = item.path().filename().string();
      // Only the named copies count: a copy killed midway (with its journal) is discarded by the next one.
      const std::string_view number = std::string_view(name).substr(std::min(name.size(), kKept.size()));
      if (name.starts_with(kKept) && !number.empty() &&
          std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        EXPECT_EQ(testing::StoredRows(item.path()), oldRows_) << name;
    }
  }
  RecordProperty("killedBeforeTheSwap", sawOld);
  RecordProperty("killedAfterTheSwap", sawNew);
}

}  // namespace
}  // namespace tapline
