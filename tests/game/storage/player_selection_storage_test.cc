/*
 * Exercises the time stamps, backup id, week progress and backup list that PlayerSelectionStorage
 * keeps in the preferences. A test moves time by assigning now_ and then asks the same storage
 * again. Values go in through the setters, or straight into PlayerPrefs where malformed text is
 * needed, and both the getters and the raw stored text are checked. The event id is changed on the
 * fixture's level controller, which the storage consults when a week value is read or written.
 */
#include "game/storage/player_selection_storage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "tests/game/storage/storage_fixture.h"

namespace tapline {
namespace {

using engine::DateTime;
using engine::PlayerPrefs;

class StorageSelections : public testing::StorageTest {
 protected:
  DateTime now_ = DateTime::FromParts(2026, 5, 6, 10, 30).Value();
  // The lambda captures this, so later changes to now_ reach the storage. now_ is declared above
  // and so is initialised first.
  PlayerSelectionStorage storage_{[this] { return now_; }};
};

TEST_F(StorageSelections, SongDataStampsExpireStrictlyAfterTheLimit) {
  GameConfig::NUM_HOUR_EXPIRE_SONGDATA = 12;
  EXPECT_TRUE(storage_.IsSongDataExpired()) << "no stamp";
  EXPECT_TRUE(storage_.IsSongDataAdsExpired()) << "no stamp";

  storage_.SetSongDataTime(now_.AddHours(-12));
  EXPECT_FALSE(storage_.IsSongDataExpired()) << "exactly the limit";
  // The age is now 12 h 1 min. An age cut down to whole hours would still be 12 and would not pass
  // the limit.
  now_ = now_.AddMinutes(1);
  EXPECT_TRUE(storage_.IsSongDataExpired()) << "one minute more";

  storage_.SetSongDataAdsTime(now_);
  EXPECT_FALSE(storage_.IsSongDataAdsExpired());
}

// Download stamps are device times: the debug offset of the game clock moves neither side.
TEST_F(StorageSelections, ExpiryReadsTheDevicesClockNotTheDebugOffset) {
  GameConfig::NUM_HOUR_EXPIRE_SONGDATA = 12;
  PlayerDataStore::IsDebugMode = true;
  // The game clock now runs 100 hours ahead. Measured against it, a fresh stamp would be far
  // beyond the 12-hour limit.
  GameClock::SetDebugNow(DateTime::Now().AddHours(100));
  PlayerSelectionStorage deviceClock;
  deviceClock.SetSongDataTime(DateTime::Now());
  EXPECT_FALSE(deviceClock.IsSongDataExpired());
  GameClock::ClearDebugOffset();
}

TEST_F(StorageSelections, ClearingTheCacheStampsTheEarliestDate) {
  storage_.SetSongDataTime(DateTime());
  storage_.SetSongDataAdsTime(DateTime());
  EXPECT_EQ(PlayerPrefs::GetString("CachedSongDataKey"), "01/01/0001 00:00");
  EXPECT_TRUE(storage_.IsSongDataExpired());
  EXPECT_TRUE(storage_.IsSongDataAdsExpired());
}

TEST_F(StorageSelections, SongAssetStamps) {
  // The opposite of the song data stamps, where a missing stamp counts as expired.
  EXPECT_FALSE(storage_.IsSongAssetExpired("s1")) << "no stamp is not expired";
  storage_.SetSongAssetTime("s1", now_.AddHours(-3));
  EXPECT_EQ(PlayerPrefs::GetString("SongAssetKey_s1"), "05/06/2026 07:30");
  EXPECT_FALSE(storage_.IsSongAssetExpired("s1"));

  PlayerDataStore::IsDebugMode = true;
  engine::LogCapture log;
  // The fixture's destructor does not restore this limit, so it is saved here and put back right
  // after the call.
  const int limit = GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA;
  GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA = 2;
  EXPECT_TRUE(storage_.IsSongAssetExpired("s1"));
  GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA = limit;
  // The log line gives the age and then the limit, in hours: 07:30 to 10:30 is 3, against 2.
  EXPECT_TRUE(log.Contains("[DEBUG] IsSongAssetExpired  s1 : 3 - 2"));

  storage_.DeleteSongAssetTime("s1");
  EXPECT_FALSE(PlayerPrefs::HasKey("SongAssetKey_s1"));
  EXPECT_FALSE(storage_.IsSongAssetExpired("s1"));
}

TEST_F(StorageSelections, StampsAreInvariantAndUnreadableOnesCountAsLongAgo) {
  engine::CultureInfo::SetCurrent(DecimalCommaCulture());
  storage_.SetSongDataTime(DateTime::FromParts(2026, 1, 2, 3, 4, 5).Value());
  EXPECT_EQ(PlayerPrefs::GetString("CachedSongDataKey"), "01/02/2026 03:04");

  // A million hours is about 114 years, so a stamp that still expires was taken as a date far in
  // the past and not as a recent one.
  GameConfig::NUM_HOUR_EXPIRE_SONGDATA = 1'000'000;
  // The readable form is month/day/year hour:minute. Another order, a missing time and added
  // seconds are all refused.
  for (const char* stamp : {"2.1.2026 03:04", "01/02/2026", "yesterday", "01/02/2026 03:04:05"}) {
    PlayerPrefs::SetString("CachedSongDataKey", stamp);
    PlayerPrefs::SetString("SongAssetKey_s", stamp);
    EXPECT_TRUE(storage_.IsSongDataExpired()) << stamp;
    EXPECT_TRUE(storage_.IsSongAssetExpired("s")) << stamp;
  }
}

TEST_F(StorageSelections, BackupIdIsMadeOnceAndAgainAfterDeletion) {
  const std::string id = storage_.BackupDataId();
  ASSERT_EQ(id.size(), 36u);
  for (size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[i], '-');
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos) << id;
  EXPECT_EQ(PlayerPrefs::GetString("GetBackupDataIdKey"), id);
  EXPECT_EQ(storage_.BackupDataId(), id);

  storage_.DeleteKey("GetBackupDataIdKey");
  EXPECT_NE(storage_.BackupDataId(), id);
}

TEST_F(StorageSelections, WeekUnlocksAreKeptPerEvent) {
  storage_.SetWeekUnlock(3);
  storage_.SetNoteUpWeekUnlock(4);
  level_->eventId = "halloween";
  EXPECT_EQ(storage_.WeekUnlock(), 0);
  EXPECT_EQ(storage_.NoteUpWeekUnlock(), 0);
  // This lands under the halloween key, so the 3 saved without an event id is still there
  // afterwards.
  storage_.SetWeekUnlock(1);
  level_->eventId.clear();
  EXPECT_EQ(storage_.WeekUnlock(), 3);
  EXPECT_EQ(storage_.NoteUpWeekUnlock(), 4);
}

TEST_F(StorageSelections, BackupEntriesOfTheCurrentEvent) {
  const auto keys = [this] {
    std::vector<std::string> found;
    for (const BackupData& entry : storage_.GetBackupData())
      found.push_back(entry.IsMissing()
                          ? "(missing)"
                          : entry.key + "=" + entry.data + "/" + std::to_string(entry.typeCode));
    return found;
  };
  // An absent value still takes its place in the list, so positions stay fixed and keys()[1] is
  // the week unlock below.
  EXPECT_EQ(keys(), (std::vector<std::string>(4, "(missing)")));

  level_->eventId = "ev";
  storage_.SetPlayerAvatarId("a7");
  storage_.SetWeekUnlock(2);
  storage_.SetNoteUpWeekUnlock(5);
  storage_.SetPlayerName("Ann");
  storage_.BackupDataId();
  EXPECT_EQ(keys(), (std::vector<std::string>{"PlayerAvatarIdKey=a7/18", "evcurrent-week-unlock=2/9",
                                              "current-week-unlock_evnote-up=5/9", "PlayerNameKey=Ann/18"}));

  level_->eventId = "other";
  EXPECT_EQ(keys()[1], "(missing)") << "only the current event's values travel";
}

}  // namespace
}  // namespace tapline
