// Achievement progress in the preferences: collected flags, counters and the story weeks' song sets.
#include "game/storage/achievement_storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "engine/services/analytics.h"
#include "engine/services/services.h"
#include "game/storage/storage_registry.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/storage/storage_fixture.h"

namespace tapline::testing {
namespace {

using Songs = std::vector<std::string>;

class AchievementProgress : public StorageTest {
 protected:
  // MarkCollected reports through the global analytics service, so a local one takes its place to
  // record the events. Its log goes into the temporary folder, and both members are ready here
  // because they are initialised before the constructor body runs.
  AchievementProgress() {
    analytics_->SetLogPath(folder_.Path() / "analytics.jsonl");
    engine::Services::SetAnalytics(analytics_);
  }
  // The service is global, so it is cleared to keep later tests from sending into this fixture's
  // recorder.
  ~AchievementProgress() override { engine::Services::SetAnalytics(nullptr); }

  int CollectedEvents(const std::string& id) const {
    int count = 0;
    // The id is part of the event name and is compared in full, so events for "Glow" and "glow"
    // are counted apart. An event without a name reads as empty and doesn't match.
    for (const auto& event : analytics_->Events())
      if (event.value("name", "") == "ICustomGameEvent:OnCollectedAchievement:" + id) ++count;
    return count;
  }

  IAchievementStorage& storage_ = StorageRegistry::Instance().Achievements();
  const engine::testing::TempFolder folder_;
  std::shared_ptr<engine::LocalAnalytics> analytics_ = std::make_shared<engine::LocalAnalytics>();
};

// The ids include an empty one and two that differ by case, and the weeks include -1. Each must
// read as a plain default, without an error and without creating a key.
TEST_F(AchievementProgress, AFreshInstallHasNothingCollectedCountedOrPlayed) {
  for (const std::string id : {"", "win-ember", "WIN-EMBER"}) {
    EXPECT_FALSE(storage_.IsCollected(id)) << id;
    EXPECT_EQ(storage_.GetCounter(id), 0) << id;
    for (int week : {-1, 0, 3}) EXPECT_TRUE(storage_.GetNoMissedSongs(id, week).empty()) << week;
  }
  EXPECT_TRUE(StoredKeys().empty()) << "reading writes nothing";
}

TEST_F(AchievementProgress, OnlyAStoredOneIsCollectedAndEachMarkSendsOneEventAfterTheFlag) {
  struct Case {
    int stored;
    bool collected;
  };
  // The flag is compared with exactly 1, so 2 and -1 count as not collected even though they
  // aren't zero.
  for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
    engine::PlayerPrefs::SetInt("AchievementStorage_Collected_glow", c.stored);
    EXPECT_EQ(storage_.IsCollected("glow"), c.collected) << c.stored;
  }

  // The loop leaves a value under "glow". Wiping it means the "glow" check below speaks for the
  // effect of marking "Glow" alone: the two ids have separate keys.
  engine::PlayerPrefs::DeleteAll();
  storage_.MarkCollected("Glow");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("AchievementStorage_Collected_Glow"), 1) << "id case kept";
  EXPECT_FALSE(storage_.IsCollected("glow"));
  EXPECT_EQ(CollectedEvents("Glow"), 1);
  storage_.MarkCollected("Glow");
  EXPECT_TRUE(storage_.IsCollected("Glow"));
  EXPECT_EQ(CollectedEvents("Glow"), 2) << "marking again sends again";
  storage_.MarkCollected("");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("AchievementStorage_Collected_"), 1) << "an empty id is the bare key";
}

// The counter lives in the preferences under a prefix plus the id, so a value put there directly
// is picked up: 41 becomes 42. The id's case counts, and "Old" still reads 0.
TEST_F(AchievementProgress, CountersGrowByOneFromWhatIsStored) {
  storage_.IncreaseCounter("three-wins");
  storage_.IncreaseCounter("three-wins");
  EXPECT_EQ(storage_.GetCounter("three-wins"), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("AchievementCounterKey_three-wins"), 2);
  engine::PlayerPrefs::SetInt("AchievementCounterKey_old", 41);
  storage_.IncreaseCounter("old");
  EXPECT_EQ(storage_.GetCounter("old"), 42);
  EXPECT_EQ(storage_.GetCounter("Old"), 0);
}

TEST_F(AchievementProgress, SongSetsReadWithoutEmptyPiecesAndWriteEachSongOnce) {
  struct Case {
    const char* stored;  // null: no key
    const char* action;  // "add" or "remove"
    const char* song;
    Songs returned;     // what an add returns
    const char* after;  // null: the key stays as it was
  };
  // The stored string is split at commas, empty pieces and repeats are dropped, and the result is
  // joined again: ",a,,b," plus "c" becomes "a,b,c". Removing takes out each copy, so "a,b,a"
  // without "a" is "b". An empty song writes nothing and leaves even stray commas in place, while
  // removing from a missing key still creates it with an empty string.
  const Case cases[] = {
      {",a,,b,", "add", "c", {"a", "b", "c"}, "a,b,c"},
      {"a,b", "add", "a", {"a", "b"}, "a,b"},
      {"a,,a,b", "add", "b", {"a", "b"}, "a,b"},
      {nullptr, "add", "a", {"a"}, "a"},
      {",a,", "add", "", {"a"}, nullptr},
      {"a,b", "add", "B", {"a", "b", "B"}, "a,b,B"},
      {"a", "remove", "a", {}, ""},
      {",a,,b,", "remove", "z", {}, "a,b"},
      {"a,b,a", "remove", "a", {}, "b"},
      {"a,b", "remove", "", {}, nullptr},
      {nullptr, "remove", "a", {}, ""},
  };
  const std::string key = "NoMissedSongsInWeekKey_3";
  for (const Case& c : cases) {
    // Rows share one key, so it is wiped each time; otherwise the rows with no stored value would
    // start from the previous result.
    engine::PlayerPrefs::DeleteAll();
    if (c.stored) engine::PlayerPrefs::SetString(key, c.stored);
    const std::string label = std::string(c.stored ? c.stored : "(none)") + " " + c.action + " " + c.song;
    if (std::string(c.action) == "add")
      EXPECT_EQ(storage_.AddNoMissedSong("any", 3, c.song), c.returned) << label;
    else
      storage_.RemoveNoMissedSong("any", 3, c.song);
    // The key should exist if the action writes it or if it was there beforehand. An empty string
    // in after is still a non-null pointer, so it counts as a written key.
    const bool keyExpected = c.after || c.stored;
    EXPECT_EQ(engine::PlayerPrefs::HasKey(key), keyExpected) << label;
    const char* expected = c.after ? c.after : c.stored;
    if (expected) {
      EXPECT_EQ(engine::PlayerPrefs::GetString(key), expected) << label;
    }
  }
}

// The achievement id plays no part in the key, which holds the week number alone. Songs added
// under two ids in week 2 therefore end up in one set, which a third id can read, and week 3 stays
// empty.
TEST_F(AchievementProgress, AchievementsOfOneWeekShareItsSongSet) {
  storage_.AddNoMissedSong("clear-week-2", 2, "ember");
  EXPECT_EQ(storage_.AddNoMissedSong("flawless-week-2", 2, "tide"), (Songs{"ember", "tide"}));
  EXPECT_EQ(storage_.GetNoMissedSongs("someone-else", 2), (Songs{"ember", "tide"}));
  EXPECT_TRUE(storage_.GetNoMissedSongs("clear-week-2", 3).empty());
  EXPECT_EQ(StoredKeys(), (std::set<std::string>{"NoMissedSongsInWeekKey_2"}));
}

// One value of each kind is written first, so an empty backup shows that flags, counters and song
// sets are all left out, not merely that there was nothing to save.
TEST_F(AchievementProgress, TheBackupCarriesNoAchievementProgress) {
  storage_.MarkCollected("glow");
  storage_.IncreaseCounter("glow");
  storage_.AddNoMissedSong("glow", 1, "ember");
  int entries = 0;
  for (const auto& entry : storage_.GetBackupData()) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 0);
}

}  // namespace
}  // namespace tapline::testing
