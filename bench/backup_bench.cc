#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "game/backup/backup_data_collection.h"
#include "game/backup/backup_restore.h"
#include "game/storage/player_data_store.h"
#include "tests/game/backup/backed_up_families.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;

// A song list of `count` songs, ten to a week.
std::vector<SongPtr> Songs(int count) {
  std::vector<Song> songs;
  for (int i = 0; i < count; ++i)
    songs.push_back(testing::BareSong("song-" + std::to_string(i), "week-" + std::to_string(i / 10)));
  return testing::SongList(std::move(songs));
}

// The body of a backup over 5,000 songs and 1,000 items (200 of each kind), every song and item unlocked
// in both its families, with a high score: what the upload button costs before anything is sent.
void BM_CollectBackupDatas5000Songs1000Items(benchmark::State& state) {
  engine::World world;
  PlayerPrefs::Use(nullptr);
  testing::BackedUpFamilies families;
  families.Level()->listSong = Songs(5000);
  families.AddItems(200);
  for (const SongPtr& song : families.Level()->listSong) {
    PlayerDataStore::SetCharacterUnlocked("MAP-", song->id, 1);
    PlayerDataStore::SetCharacterUnlocked("SONG-", song->id, 1);
    PlayerPrefs::SetInt("high_score_FreePlay_" + song->id, 1000);
  }
  const std::pair<const char*, const char*> kinds[] = {{"healthbar-", "bar-"},
                                                       {"toucheffect-", "touch-"},
                                                       {"combotext-", "combo-"},
                                                       {"combotexteachturn-", "turn-"},
                                                       {"countdown-", "count-"}};
  for (const auto& [prefix, item] : kinds)
    for (int i = 0; i < 200; ++i) PlayerDataStore::SetCharacterUnlocked(prefix, item + std::to_string(i), 1);
  size_t entries = 0;
  for (auto _ : state) {
    BackupDataCollection body("bench-id");
    if (!body.CollectBackupDatas()) {
      state.SkipWithError("the families cannot be read");
      return;
    }
    entries = body.BackupDatas().size();
    benchmark::DoNotOptimize(body);
  }
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_CollectBackupDatas5000Songs1000Items)->Unit(benchmark::kMillisecond);

// A preference file in a temp folder of its own, removed with the object.
class BenchFolder {
 public:
  BenchFolder() {
    path_ = (std::filesystem::temp_directory_path() / "tapline-bench-XXXXXX").string();
    if (!::mkdtemp(path_.data())) path_.clear();
  }
  ~BenchFolder() {
    PlayerPrefs::Use(nullptr);
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  // Opens the folder's preferences for the game; false when it cannot.
  bool Open() {
    if (path_.empty()) return false;
    auto store = engine::SqlitePreferenceStore::Open(path_);
    if (!store) return false;
    PlayerPrefs::Use(std::move(store).Value());
    return true;
  }

 private:
  std::string path_;
};

constexpr int kRestoredSongs = 10000;  // two unlock keys each: 20,000 entries

// The 20,000 entries of a restore answer: both unlock keys of every song.
std::vector<BackupData> RestoreAnswer(const std::vector<SongPtr>& songs, int value) {
  std::vector<BackupData> answer;
  for (const SongPtr& song : songs) {
    for (const char* prefix : {"MAP-", "SONG-"}) {
      BackupData entry;
      entry.key = PlayerDataStore::MakeCharacterUnlockKey(prefix, song->id);
      entry.data = std::to_string(value);
      entry.typeCode = static_cast<int>(TypeCode::Int32);
      answer.push_back(std::move(entry));
    }
  }
  return answer;
}

// The backed-up families over kRestoredSongs songs, on a preference file of the bench's own.
struct RestoreScene {
  bool Open() {
    families.Level()->listSong = Songs(kRestoredSongs);
    return folder.Open();
  }
  engine::World world;
  BenchFolder folder;
  testing::BackedUpFamilies families;
};

// A whole restore of 20,000 entries into a preference file: the families' keys, the staged values, the
// kept copy of the file and the one transaction. Each run writes values other than the last one's.
void BM_Restore20000Entries(benchmark::State& state) {
  RestoreScene scene;
  if (!scene.Open()) return state.SkipWithError("cannot open a preference file");
  int value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<BackupData> answer = RestoreAnswer(scene.families.Level()->listSong, ++value);
    state.ResumeTiming();
    if (!RestoreBackupEntries(answer)) return state.SkipWithError("the restore failed");
  }
  state.SetItemsProcessed(state.iterations() * 2 * kRestoredSongs);
}
BENCHMARK(BM_Restore20000Entries)->Unit(benchmark::kMillisecond);

// The same 20,000 rows written the bare way the game saves any value: set one by one, then one save.
void BM_BareWrite20000Rows(benchmark::State& state) {
  RestoreScene scene;
  if (!scene.Open()) return state.SkipWithError("cannot open a preference file");
  int value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<BackupData> rows = RestoreAnswer(scene.families.Level()->listSong, ++value);
    state.ResumeTiming();
    for (const BackupData& row : rows) PlayerPrefs::SetInt(row.key, value);
    if (!PlayerPrefs::Save()) return state.SkipWithError("the save failed");
  }
  state.SetItemsProcessed(state.iterations() * 2 * kRestoredSongs);
}
BENCHMARK(BM_BareWrite20000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapline
