/*
 * Checks the player's saved progress and settings through the static getters and setters of
 * PlayerDataStore. Many tests write or read PlayerPrefs directly beside those calls, which pins
 * the exact key names, the stored text and the fallbacks for values that are absent or unreadable.
 * Values are visible through PlayerPrefs at once but reach the underlying store only on a save or
 * at the next frame, and one test tells the two apart. The last group walks the lazy backup
 * sequence, which takes its songs, weeks and event id from the level controller.
 */
#include "game/storage/player_data_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/song.h"
#include "game/storage/backup_data.h"
#include "tests/game/storage/storage_fixture.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;
using P = PlayerDataStore;
using testing::BareSong;
using testing::SongList;

class StoragePlayerData : public testing::StorageTest {
 protected:
  // Looks in the store beneath PlayerPrefs, so a value that is set but still waiting to be
  // committed does not count.
  bool Committed(const std::string& key) const { return store_->Entries().contains(key); }
};

TEST_F(StoragePlayerData, CoinsDefaultToTheConfigurationAtTheCallAndMayGoNegative) {
  GameConfig::DEFAULT_PLAYER_COIN = 70;
  EXPECT_EQ(P::GetCoins(), 70);
  // Nothing is stored yet, so the changed default shows at once. AddCoins then starts from it and
  // stores 30 + 5 = 35, and spending 50 leaves -15 because there is no floor at zero.
  GameConfig::DEFAULT_PLAYER_COIN = 30;
  EXPECT_EQ(P::GetCoins(), 30);
  P::AddCoins(5);
  EXPECT_EQ(P::GetCoins(), 35);
  P::SpendCoins(50);
  EXPECT_EQ(P::GetCoins(), -15);
}

TEST_F(StoragePlayerData, FlagsTestTheirOwnThreshold) {
  // With 0 ads needed, a song id reads as unlocked whatever is stored, and the song cases below
  // could not return false.
  GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = 1;
  struct FlagCase {
    const char* key;
    std::function<bool()> read;
  };
  // Each key is spelled out in full because it is what existing saves hold. FreePlayShottingGame
  // does not put its mode name in the unlock key but uses "shotting-" before the id.
  const std::vector<FlagCase> cases = {
      {"unlock_song_FreePlay_s", [] { return P::IsSongIdUnlocked(GameMode::FreePlay, "s"); }},
      {"unlock_song_shotting-s", [] { return P::IsSongIdUnlocked(GameMode::FreePlayShottingGame, "s"); }},
      {"favorite_song_FreePlay_s", [] { return P::IsFavoriteSong(GameMode::FreePlay, "s"); }},
      {"WeekUnlock-w-StoryMode", [] { return P::IsWeekUnlocked(GameMode::StoryMode, "w"); }},
      {"WeekComplete-w-StoryMode", [] { return P::IsWeekComplete(GameMode::StoryMode, "w"); }},
      {"OP-UnlockCharacterx", [] { return P::IsCharacterUnlocked("OP-", "x"); }},
      {"unlock_char_x", [] { return P::IsCharUnlocked("x"); }},
      {"EventRewardReceived-e-r", [] { return P::IsEventRewardReceived("e", "r"); }},
      {"login-bonus-claimed-reward-b-1", [] { return P::IsLoginBonusClaimed("b", 1); }},
      {"show_gacha_g", [] { return P::IsGachaShown("g"); }},
      {"IsPlayRandomMusic", [] { return P::IsPlayRandomMusic(); }},
      {"IsConvertHighScoreOldToNew", [] { return P::IsHighScoreConverted(); }},
  };
  for (const FlagCase& c : cases) {
    // A flag is set from 1 upwards: 7 counts as set, while -1 does not, so a test for "not zero"
    // would be wrong.
    for (const auto& [stored, set] : {std::pair{0, false}, {-1, false}, {1, true}, {7, true}}) {
      PlayerPrefs::SetInt(c.key, stored);
      EXPECT_EQ(c.read(), set) << c.key << " holding " << stored;
    }
    PlayerPrefs::DeleteKey(c.key);
  }
}

TEST_F(StoragePlayerData, SongUnlocksDependOnTheAdsSettingAndTheUnlockType) {
  constexpr SongUnlockType byAds = SongUnlockType::BY_ADS;
  constexpr SongUnlockType byCoin = SongUnlockType::BY_COIN;
  constexpr SongUnlockType byEvent = SongUnlockType::BY_EVENT;

  // When no ads are needed, ALL and BY_ADS are open with nothing stored. BY_COIN and BY_EVENT
  // still want a stored unlock, so the ads setting cannot give those songs away.
  GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = 0;
  EXPECT_TRUE(P::IsSongIdUnlocked(GameMode::FreePlay, "s"));
  EXPECT_TRUE(P::IsCharacterTestSongUnlocked("s", "c"));
  EXPECT_TRUE(P::IsSongUnlocked(GameMode::FreePlay, "s", SongUnlockType::ALL));
  EXPECT_TRUE(P::IsSongUnlocked(GameMode::FreePlay, "s", byAds));
  EXPECT_FALSE(P::IsSongUnlocked(GameMode::FreePlay, "s", byCoin));
  EXPECT_FALSE(P::IsSongUnlocked(GameMode::FreePlay, "s", byEvent));
  P::SetSongUnlocked(GameMode::FreePlay, "s", 1);
  EXPECT_TRUE(P::IsSongUnlocked(GameMode::FreePlay, "s", byCoin));
  EXPECT_FALSE(P::IsSongUnlocked(GameMode::StoryMode, "s", byCoin)) << "unlocks are per mode";

  // Two ads are now needed and StoryMode has no stored unlock, so the song and the character test
  // song are closed again until a 1 is stored.
  GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = 2;
  EXPECT_FALSE(P::IsSongUnlocked(GameMode::StoryMode, "s", byAds));
  EXPECT_FALSE(P::IsCharacterTestSongUnlocked("s", "c"));
  P::SetCharacterTestSongUnlocked("s", "c", 1);
  EXPECT_TRUE(P::IsCharacterTestSongUnlocked("s", "c"));
}

TEST_F(StoragePlayerData, AdsWatchedTakeTheLargerKeyAndWriteTheCurrentOne) {
  // An older key holds 4. Storing 2 leaves the answer at max(4, 2) = 4, and storing 6 raises it to
  // 6. The older key keeps its 4, so it must be read on every call, not moved over once.
  PlayerPrefs::SetInt("ads_song_s-2marlix", 4);
  P::SetSongAdsWatched(GameMode::TwoMarlix, "s", 2);
  EXPECT_EQ(P::GetSongAdsWatched(GameMode::TwoMarlix, "s"), 4);
  P::SetSongAdsWatched(GameMode::TwoMarlix, "s", 6);
  EXPECT_EQ(P::GetSongAdsWatched(GameMode::TwoMarlix, "s"), 6);
  EXPECT_EQ(PlayerPrefs::GetInt("ads_song_s-2marlix"), 4);
}

TEST_F(StoragePlayerData, HighScoresAreStoredOnlyWhenBeaten) {
  EXPECT_TRUE(P::TrySetHighScore(GameMode::FreePlay, "s", 100));
  EXPECT_FALSE(P::TrySetHighScore(GameMode::FreePlay, "s", 100)) << "equal is not better";
  EXPECT_EQ(P::GetHighScore(GameMode::FreePlay, "s"), 100);

  // A score under the older key counts as the record to beat: 300 loses to 500 and writes nothing,
  // while 600 wins and goes to the current key.
  PlayerPrefs::SetInt("high_score_shotting-s", 500);
  EXPECT_EQ(P::GetHighScore(GameMode::FreePlayShottingGame, "s"), 500);
  EXPECT_FALSE(P::TrySetHighScore(GameMode::FreePlayShottingGame, "s", 300));
  EXPECT_FALSE(PlayerPrefs::HasKey("high_score_FreePlayShottingGame_s"));
  EXPECT_TRUE(P::TrySetHighScore(GameMode::FreePlayShottingGame, "s", 600));
  EXPECT_EQ(PlayerPrefs::GetInt("high_score_FreePlayShottingGame_s"), 600);
  EXPECT_EQ(PlayerPrefs::GetInt("high_score_shotting-s"), 500) << "the older key is only read";
}

// A score counts as posted when it is no higher than the last one posted. With nothing posted that
// value is 0, so a score of 0 needs no posting and a score of 1 does.
TEST_F(StoragePlayerData, PostedScores) {
  EXPECT_TRUE(P::IsHighScorePosted(GameMode::FreePlay, "s", 0));
  EXPECT_FALSE(P::IsHighScorePosted(GameMode::FreePlay, "s", 1));
  P::SetPostedHighScore(GameMode::FreePlay, "s", 50);
  EXPECT_TRUE(P::IsHighScorePosted(GameMode::FreePlay, "s", 50));
  EXPECT_FALSE(P::IsHighScorePosted(GameMode::FreePlay, "s", 51));
}

// A new rating must be higher than the stored one, except that a stored 0 can be replaced by
// anything, even another 0. Ratings are kept per difficulty, so the 3 and 4 stored for hard leave
// easy at 0.
TEST_F(StoragePlayerData, RatingsReplaceAZeroOrALowerOne) {
  const auto rate = [](int rating) {
    return P::TrySetRating("s", DifficultMode::hard, rating, GameMode::FreePlay);
  };
  EXPECT_TRUE(rate(0)) << "a stored 0 counts as no rating";
  EXPECT_TRUE(rate(0));
  EXPECT_TRUE(rate(3));
  EXPECT_FALSE(rate(3));
  EXPECT_FALSE(rate(2));
  EXPECT_EQ(P::GetRating("s", DifficultMode::hard, GameMode::FreePlay), 3);
  EXPECT_TRUE(rate(4));
  EXPECT_EQ(P::GetRating("s", DifficultMode::easy, GameMode::FreePlay), 0);
}

TEST_F(StoragePlayerData, DefaultsOfAFreshInstall) {
  GameConfig::UNLOCK_CUSTOM_SONG_OPTION_DEFAULT = 0;
  EXPECT_FALSE(P::IsSongOptionUnlocked(GameMode::FreePlay, "s"));
  GameConfig::UNLOCK_CUSTOM_SONG_OPTION_DEFAULT = 1;
  EXPECT_TRUE(P::IsSongOptionUnlocked(GameMode::FreePlay, "s"));
  // A stored 0 is an answer of its own and wins over the default of 1; the default applies only
  // while the key is absent.
  P::SetSongOptionUnlocked(GameMode::FreePlay, "s", 0);
  EXPECT_FALSE(P::IsSongOptionUnlocked(GameMode::FreePlay, "s"));

  EXPECT_EQ(P::GetLastLevel(GameMode::StoryMode), "");
  EXPECT_EQ(P::GetRepeatMusicType(), 2);
  EXPECT_EQ(P::GetGamesPlayed(), 0);
  EXPECT_EQ(P::GetBoostItemCount(BoostItemType::Speed), 0);
  EXPECT_EQ(P::LoadCurrentGunId(), GameConfig::DEFAULT_GUN_ID);
  // A default-constructed DateTime stands for "no time stored", so callers get a value they can
  // compare and no error.
  EXPECT_EQ(P::GetLastTimeGetMoreCoin(), engine::DateTime());
  EXPECT_EQ(P::GetLastLoginTime(), engine::DateTime());
  EXPECT_EQ(P::GetLastLoginAdAccumulate(), engine::DateTime());
  EXPECT_EQ(P::GetDebugOffsetTime(), 0);
}

TEST_F(StoragePlayerData, SavingOperationsCommitAtOnceAndTheOthersWaitForTheFrame) {
  // Each check follows its own call directly, with no frame in between, so the operation itself
  // must have done the commit.
  P::SetSongUnlocked(GameMode::FreePlay, "a", 1);
  EXPECT_TRUE(Committed("unlock_song_FreePlay_a"));
  P::TrySetHighScore(GameMode::FreePlay, "a", 5);
  EXPECT_TRUE(Committed("high_score_FreePlay_a"));
  P::IncrementSongsPlayed();
  EXPECT_TRUE(Committed("number_time_play_song"));
  P::SetBoostItemCount(BoostItemType::Health, 1);
  EXPECT_TRUE(Committed("num_Health"));
  P::SetPlayerPPList("[]");
  EXPECT_TRUE(Committed("listPlayerPP_pp10"));

  // No saving operation runs between these three and Step(), so only the frame can account for the
  // commit seen at the end.
  P::SetCoins(9);
  P::SetWeekUnlocked(GameMode::StoryMode, "w", 1);
  P::AddGachaItemCount("i", 1);
  EXPECT_FALSE(Committed("PlayerCoin"));
  EXPECT_FALSE(Committed("WeekUnlock-w-StoryMode"));
  EXPECT_FALSE(Committed("gachaItem_i"));
  Step();
  EXPECT_TRUE(Committed("PlayerCoin")) << "the frame commits the rest";
}

TEST_F(StoragePlayerData, NoteColoursUseTheThemeSlot) {
  EXPECT_EQ(P::GetNoteColor("default-note_2", -1), engine::Color::White());

  // The alpha of 0.1 is not kept: colours are stored as red, green and blue only, and read back
  // with alpha 1.
  P::SetNoteColor("default-note_2", engine::Color(0.25f, 0.5f, 0.75f, 0.1f), 1);
  EXPECT_EQ(P::GetNoteColor("default-note_2", -1), engine::Color::White()) << "stored slot is still 0";
  // The slot is stored for the theme, the part of the id before "_", and -1 asks for that stored
  // slot. "default-note_2" therefore switches to slot 1, while asking for slot 0 outright still
  // gives white.
  P::SetNoteColorSlot("default-note", 1);
  EXPECT_EQ(P::GetNoteColor("default-note_2", -1), engine::Color(0.25f, 0.5f, 0.75f, 1.0f));
  EXPECT_EQ(P::GetNoteColor("default-note_2", 0), engine::Color::White());

  // Without a usable "_" the whole id names the theme.
  P::SetNoteColorSlot("plain", 3);
  P::SetNoteColor("plain", engine::Color(0, 0, 0), 3);
  EXPECT_EQ(P::GetNoteColor("plain", -1), engine::Color(0, 0, 0, 1));
  // The "_" stands at the very start, so the part before it would be empty; the slot is then found
  // under the whole "_lead".
  P::SetNoteColorSlot("_lead", 2);
  P::SetNoteColor("_lead", engine::Color(0, 1, 0), 2);
  EXPECT_EQ(P::GetNoteColor("_lead", -1), engine::Color(0, 1, 0, 1));

  const std::array<std::string, 3> keys = P::GetNoteColorKeys("t_1");
  EXPECT_EQ(keys, (std::array<std::string, 3>{"NOTE-Color-R-t_1", "NOTE-Color-G-t_1", "NOTE-Color-B-t_1"}));
}

// A colour part stored as text, a whole number or a non-finite value reads as unset (1), logged, and stays
// stored as it was.
TEST_F(StoragePlayerData, NoteColourPartsThatAreNoFloatsReadAsUnsetAndStay) {
  engine::PlayerPrefs::SetString("NOTE-Color-R-glow_0", "red");
  // A whole 0 is not taken as the colour value 0. Read that way, green would be missing from the
  // white expected below.
  engine::PlayerPrefs::SetInt("NOTE-Color-G-glow_0", 0);
  engine::PlayerPrefs::SetFloat("NOTE-Color-B-glow_0", std::numeric_limits<float>::quiet_NaN());
  engine::LogCapture log;
  EXPECT_EQ(P::GetNoteColor("glow_0", 0), engine::Color::White());
  for (const char* part : {"NOTE-Color-R-glow_0", "NOTE-Color-G-glow_0", "NOTE-Color-B-glow_0"})
    EXPECT_TRUE(log.Contains(std::string("Note colour ") + part, engine::LogLevel::kError)) << part;
  // Reading does not repair the entry: the text and the whole number are still there afterwards
  // with their own types.
  EXPECT_EQ(engine::PlayerPrefs::GetString("NOTE-Color-R-glow_0"), "red");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("NOTE-Color-G-glow_0", -1), 0);
}

TEST_F(StoragePlayerData, RecordedListsDropEmptyItemsOnWriteButKeepThemOnRead) {
  EXPECT_TRUE(P::GetRecordedList("k").empty());
  // Items are joined with commas, so the empty one is dropped and "a,b" is stored. Reading does
  // not filter, and "a,,b" written directly comes back as three items.
  P::SetRecordedList("k", {"a", "", "b"});
  EXPECT_EQ(PlayerPrefs::GetString("ListRecorded_k"), "a,b");
  PlayerPrefs::SetString("ListRecorded_k", "a,,b");
  EXPECT_EQ(P::GetRecordedList("k"), (std::vector<std::string>{"a", "", "b"}));
  P::SetRecordedList("k", {"", ""});
  // The fallback "x" does not come back, so the key exists and holds an empty text. That text
  // reads as an empty list, not as a list with one empty item.
  EXPECT_EQ(PlayerPrefs::GetString("ListRecorded_k", "x"), "");
  EXPECT_TRUE(P::GetRecordedList("k").empty());
}

// Asking also stores the running version, so a change is reported only once. A second caller in
// the same run gets true and would miss the update.
TEST_F(StoragePlayerData, AppVersionCheckAnswersFalseOnceThenTrue) {
  EXPECT_FALSE(P::IsSameAppVersion());
  EXPECT_TRUE(P::IsSameAppVersion());
  PlayerPrefs::SetString("LogCurrentEngineVersion", "0.0.1");
  EXPECT_FALSE(P::IsSameAppVersion());
  EXPECT_TRUE(P::IsSameAppVersion());
}

TEST_F(StoragePlayerData, SwitchesAndCachesWithFixedAnswers) {
  // All three switches are stored as 0, yet the getters go on answering true. The debug address
  // likewise reads back as empty after it was set.
  P::SetRemoteConfigEnabled(0);
  P::SetCharacterCloudUrlRemoteEnabled(0);
  P::SetLoadSongDataRemoteEnabled(0);
  EXPECT_TRUE(P::IsRemoteConfigEnabled());
  EXPECT_TRUE(P::IsCharacterCloudUrlRemoteEnabled());
  EXPECT_TRUE(P::IsLoadSongDataRemoteEnabled());
  P::SetDebugSongDataUrl("https://debug.example/data");
  EXPECT_EQ(P::GetDebugSongDataUrl(), "");
  EXPECT_EQ(P::GetDebugSongDataBackupUrl(), "");

  P::SetSongPPCache("user", R"({"list":[1,2]})");
  EXPECT_EQ(P::GetSongPPCache("user"), R"({"list":[1,2]})");
  // The cache is kept per key: another user gets an empty text, not the entry stored for "user".
  EXPECT_EQ(P::GetSongPPCache("other"), "");
}

TEST_F(StoragePlayerData, SettingTheGunDoesNotChangeTheRunsGun) {
  // No read comes first: the run's gun is still the one stored at its start (each test runs in its own
  // process under ctest, so this is the first use there).
  P::SetCurrentGunId("gun-7");
  // Setting the gun must not decide the run's gun. A getter that first loaded the stored value
  // here would answer "gun-7".
  EXPECT_EQ(P::CurrentGunId(), GameConfig::DEFAULT_GUN_ID);
  P::SetCurrentGunId("gun-8");
  EXPECT_EQ(P::CurrentGunId(), GameConfig::DEFAULT_GUN_ID);
  // LoadCurrentGunId reads what is stored now, so it already sees the latest choice while
  // CurrentGunId stays the same for the rest of the run.
  EXPECT_EQ(P::LoadCurrentGunId(), "gun-8");
}

TEST_F(StoragePlayerData, UnparsableStoredTextsReadAsTheirFallback) {
  engine::LogCapture log;
  // Only the full form of month, day, year, hour and minute is read. "03/04/2026" fails for want
  // of a time and the ISO form for its layout; each one gives the default DateTime without
  // stopping the caller.
  for (const char* text : {"4.3.2026", "03/04/2026", "2026-03-04T05:06", "13/40/2026 99:99", "garbage"}) {
    PlayerPrefs::SetString("lastTimeGetMoreCoin", text);
    PlayerPrefs::SetString("last-time-login", text);
    PlayerPrefs::SetString("LastTimeLoginAdAccumulate", text);
    EXPECT_EQ(P::GetLastTimeGetMoreCoin(), engine::DateTime()) << text;
    EXPECT_EQ(P::GetLastLoginTime(), engine::DateTime()) << text;
    EXPECT_EQ(P::GetLastLoginAdAccumulate(), engine::DateTime()) << text;
  }
  // The whole text must be a number: "12 days" gives 0, not 12.
  PlayerPrefs::SetString("debug-offset-time", "12 days");
  EXPECT_EQ(P::GetDebugOffsetTime(), 0);
  // The value is negative and far outside the range of a 32-bit integer, so the offset has to be
  // parsed and returned as a 64-bit number.
  PlayerPrefs::SetString("debug-offset-time", "-36000000000");
  EXPECT_EQ(P::GetDebugOffsetTime(), -36000000000);
}

TEST_F(StoragePlayerData, DatesAreStoredInTheInvariantFormWhateverTheCulture) {
  // A culture with other formatting rules is made current, so a setter that formatted by it would
  // store a text the fixed pattern cannot read back.
  engine::CultureInfo::SetCurrent(DecimalCommaCulture());
  const engine::DateTime date = engine::DateTime::FromParts(2026, 3, 4, 17, 8, 59).Value();
  P::SetLastLoginTime(date);
  P::SetLastTimeGetMoreCoin(date.Date());
  P::SetLastLoginAdAccumulate(date.Date());
  // Month first, and without seconds: 17:08:59 is stored as 17:08 and reads back as 17:08:00. The
  // two dates at midnight lose nothing.
  EXPECT_EQ(PlayerPrefs::GetString("last-time-login"), "03/04/2026 17:08");
  EXPECT_EQ(PlayerPrefs::GetString("LastTimeLoginAdAccumulate"), "03/04/2026 00:00");
  EXPECT_EQ(PlayerPrefs::GetString("lastTimeGetMoreCoin"), "03/04/2026 00:00");
  EXPECT_EQ(P::GetLastLoginTime(), engine::DateTime::FromParts(2026, 3, 4, 17, 8).Value());
  EXPECT_EQ(P::GetLastTimeGetMoreCoin(), date.Date());
}

// --- Backup sequence ---

class StoragePlayerDataBackup : public testing::StorageTest {
 protected:
  // A missing entry becomes a placeholder instead of being skipped, so positions and counts still
  // match the sequence.
  static std::vector<std::string> Keys(LazySequence<BackupData> sequence) {
    std::vector<std::string> keys;
    for (const BackupData& entry : sequence) keys.push_back(entry.IsMissing() ? "(missing)" : entry.key);
    return keys;
  }
  // Every key is stored, so that each entry shows its key.
  static void StoreAll(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) PlayerPrefs::SetInt(key, 1);
  }
};

TEST_F(StoragePlayerDataBackup, EmptySongListGivesOneEntryPerModeAndTheCoins) {
  std::vector<BackupData> entries;
  for (const BackupData& entry : P::GetBackupData()) entries.push_back(entry);
  // 16 modes give one entry each, and the coins make it 17. Nothing is stored, so every entry is
  // present in the sequence but marked as missing.
  ASSERT_EQ(entries.size(), 17u);
  for (const BackupData& entry : entries) EXPECT_TRUE(entry.IsMissing());

  // The controller has to be gone before the next walk begins, hence the immediate destruction.
  engine::DestroyImmediate(level_->GetGameObject());
  size_t withoutController = 0;
  for (const BackupData& entry : P::GetBackupData()) withoutController += entry.IsMissing() ? 1 : 0;
  EXPECT_EQ(withoutController, 17u) << "no level controller reads as no songs and no event";
}

TEST_F(StoragePlayerDataBackup, EntriesPerModeSongAndWeekInOrder) {
  level_->eventId = "ev";
  // Songs a and c share week "w1", and b has an empty week. Each distinct week is listed once, in
  // the order it first appears, and the empty one counts as a week of its own.
  level_->listSong = SongList({BareSong("a", "w1"), BareSong("b", ""), BareSong("c", "w1")});
  // One mode's block: 1 story entry, 3 entries for each of 3 songs and 3 for each of 2 weeks, so 1
  // + 9 + 6 = 16.
  const std::vector<std::string> twoMarlix = {
      "-2marlixevmode-story",      "unlock_song_TwoMarlix_a", "-2marlixeva",
      "high_score_TwoMarlix_a",    "unlock_song_TwoMarlix_b", "-2marlixevb",
      "high_score_TwoMarlix_b",    "unlock_song_TwoMarlix_c", "-2marlixevc",
      "high_score_TwoMarlix_c",    "-2marlixevweek-w1",       "WeekUnlock-w1-TwoMarlix",
      "WeekComplete-w1-TwoMarlix", "-2marlixevweek-",         "WeekUnlock--TwoMarlix",
      "WeekComplete--TwoMarlix",
  };
  StoreAll(twoMarlix);
  StoreAll({"evmode-story", "PlayerCoin"});

  const std::vector<std::string> keys = Keys(P::GetBackupData());
  // 16 modes of 16 entries plus the coins make 257. The check must stop the test on a mismatch,
  // because the iterator arithmetic below relies on that size.
  ASSERT_EQ(keys.size(), 16u * twoMarlix.size() + 1);
  EXPECT_EQ(keys.front(), "evmode-story") << "FreePlay comes first and has no mode text";
  // Blocks have equal length, so the tenth mode starts at 9 * 16 = 144.
  const auto mode9 = keys.begin() + 9 * twoMarlix.size();
  EXPECT_EQ(std::vector<std::string>(mode9, mode9 + twoMarlix.size()), twoMarlix);
  EXPECT_EQ(keys.back(), "PlayerCoin");

  for (const BackupData& entry : P::GetBackupData()) {
    // Keys were stored for TwoMarlix, FreePlay's story entry and the coins; the entries of the
    // other modes are missing and have no data to compare.
    if (entry.IsMissing()) continue;
    EXPECT_EQ(entry.typeCode, 9);
    EXPECT_EQ(entry.data, "1");
  }
}

TEST_F(StoragePlayerDataBackup, TheControllerIsReadAsTheSequenceIsWalked) {
  // Unlock keys are stored for the old week "w" as well as the new week "x", so a sequence that
  // kept the old list would visibly return the wrong key.
  StoreAll({"mode-story", "unlock_song_FreePlay_a", "WeekUnlock-w-FreePlay", "WeekUnlock-x-FreePlay",
            "lateweek-x"});
  level_->listSong = SongList({BareSong("a", "w")});
  LazySequence<BackupData> sequence = P::GetBackupData();  // made before anything below changes

  EXPECT_EQ(sequence.Next()->key, "mode-story");
  EXPECT_EQ(sequence.Next()->key, "unlock_song_FreePlay_a");
  // The swap comes in the middle of song a. Its two remaining entries still follow, and only then
  // does the walk reach the weeks, which now come from the new list with the new event id: "late"
  // + "week-x".
  level_->listSong = SongList({BareSong("z", "x")});  // the week entries read the list again
  level_->eventId = "late";
  // These two entries are stepped over without a check; they only bring the walk to the first week
  // entry.
  sequence.Next();  // FreePlay's event key of the song
  sequence.Next();  // its high score
  EXPECT_EQ(sequence.Next()->key, "lateweek-x");
  EXPECT_EQ(sequence.Next()->key, "WeekUnlock-x-FreePlay");
}

}  // namespace
}  // namespace tapline
