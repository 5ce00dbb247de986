// The exact preference keys of every stored family: they are the player's saved data, so a key that
// drifts by one character loses progress on update.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/platform/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/date_time.h"
#include "game/storage/challenge_storage.h"
#include "game/storage/game_intro_storage.h"
#include "game/storage/hard_mode_unlock_storage.h"
#include "game/storage/paid_downloads.h"
#include "game/storage/player_data_store.h"
#include "game/storage/player_selection_storage.h"
#include "tests/game/storage/storage_fixture.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;
using P = PlayerDataStore;

// One row of a key table: a label for failures, a write to perform and the keys it must leave. The
// write is held as a function, so building the table stores nothing and each write runs when
// ExpectKeys reaches its row.
struct WriteCase {
  const char* what;
  std::function<void()> write;
  // Compared as a complete set, so a stray extra key fails just like a misspelt one. A colour
  // write, for example, has to leave exactly three keys, one each for R, G and B.
  std::set<std::string> keys;
};

class StorageKeys : public testing::StorageTest {
 protected:
  void ExpectKeys(const std::vector<WriteCase>& cases) {
    for (const WriteCase& c : cases) {
      // Without this wipe the keys would pile up: the song unlock row would also find PlayerCoin
      // from the coins row before it.
      PlayerPrefs::DeleteAll();
      c.write();
      // StoredKeys saves first, so writes that normally wait for the end of the frame are counted
      // as well.
      EXPECT_EQ(StoredKeys(), c.keys) << c.what;
    }
  }
};

// The families follow no common pattern, so one key cannot be worked out from another. Some join
// with underscores and some with hyphens; unlock_song_ puts the mode before the id, while
// WeekUnlock- puts it after. Mode and difficulty names are part of the keys, so renaming an
// enumerator would cut players off from their saved values. A value with no name falls back to its
// number, as in last-level-42. Character-test keys put the character before the song, although the
// calls take the song first.
TEST_F(StorageKeys, ProgressFamilies) {
  ExpectKeys({
      {"coins", [] { P::SetCoins(5); }, {"PlayerCoin"}},
      {"song unlock", [] { P::SetSongUnlocked(GameMode::TwoMarlix, "s1", 1); }, {"unlock_song_TwoMarlix_s1"}},
      {"character-test unlock",
       [] { P::SetCharacterTestSongUnlocked("s1", "c1", 1); },
       {"unlock_song_CharacterTest_c1_s1"}},
      {"ads watched",
       [] { P::SetSongAdsWatched(GameMode::FreePlayNoteUp, "s1", 2); },
       {"ads_song_FreePlayNoteUp_s1"}},
      {"character-test ads",
       [] { P::SetCharacterTestSongAdsWatched("s1", "c1", 2); },
       {"ads_song_CharacterTest_c1_s1"}},
      {"high score",
       [] { P::TrySetHighScore(GameMode::RiduzIvuFreePlay, "s1", 10); },
       {"high_score_RiduzIvuFreePlay_s1"}},
      {"posted score",
       [] { P::SetPostedHighScore(GameMode::EventMode, "s1", 10); },
       {"post_high_score_EventMode_s1"}},
      {"rating",
       [] { P::TrySetRating("s1", DifficultMode::hell, 3, GameMode::Challenge); },
       {"Rating_Challenge_s1_hell"}},
      {"favourite", [] { P::SetFavoriteSong(GameMode::FreePlay, "s1", 1); }, {"favorite_song_FreePlay_s1"}},
      {"song option", [] { P::SetSongOptionUnlocked(GameMode::Food, "s1", 1); }, {"SongOption-Food-s1"}},
      {"paid download", [] { PaidDownloads::MarkPaid("s1"); }, {"song_download_paid_s1"}},
      {"last level",
       [] { P::SetLastLevel(GameMode::PracticeFreePlay, "lvl"); },
       {"last-level-PracticeFreePlay"}},
      {"mod pin",
       [] { P::SetModPinStatus(GameMode::FreePlayHtml5, "m1", 2); },
       {"ModPinStatus_FreePlayHtml5_m1"}},
      {"pinned index",
       [] { P::SetModPinnedIndex(GameMode::FreePlayLandscape, 3); },
       {"ModPinnedIndex_FreePlayLandscape"}},
      {"week unlock",
       [] { P::SetWeekUnlocked(GameMode::StoryModeNoteUp, "w1", 1); },
       {"WeekUnlock-w1-StoryModeNoteUp"}},
      {"week complete",
       [] { P::SetWeekComplete(GameMode::StoryMode, "w1", 1); },
       {"WeekComplete-w1-StoryMode"}},
      {"collection unlock", [] { P::SetCharacterUnlocked("SK-", "c1", 1); }, {"SK-UnlockCharacterc1"}},
      {"player character unlock", [] { P::SetCharacterUnlocked("", "c1", 1); }, {"UnlockCharacterc1"}},
      {"char unlock", [] { P::SetCharUnlocked("c1", 1); }, {"unlock_char_c1"}},
      {"event reward", [] { P::SetEventRewardReceived("e1", "r1", 1); }, {"EventRewardReceived-e1-r1"}},
      {"a mode without a name", [] { P::SetLastLevel(static_cast<GameMode>(42), "x"); }, {"last-level-42"}},
      {"a difficulty without a name",
       [] { P::TrySetRating("s1", static_cast<DifficultMode>(7), 1, GameMode::FreePlay); },
       {"Rating_FreePlay_s1_7"}},
  });
  // The parts are joined with nothing between them: the hyphen belongs to the prefix the caller
  // passes, and an empty prefix gives plain UnlockCharacterc1, as in the player character row
  // above.
  EXPECT_EQ(P::MakeCharacterUnlockKey("NOTE-", "n1"), "NOTE-UnlockCharactern1");
}

// A few rows hold rules that their labels do not show. Colour slot 0 adds no suffix, while any
// other slot in the table adds an underscore and its number, so slot 2 gives theme_2_2 and slot -1
// gives theme_2_-1. IsSameAppVersion reads like a pure question but leaves a key behind. Storing
// 0, as the remote config rows do, keeps the key and does not delete it.
TEST_F(StorageKeys, SettingsCountersAndCaches) {
  const engine::DateTime date = engine::DateTime::FromParts(2026, 3, 4).Value();
  ExpectKeys({
      {"games played", [] { P::IncrementGamesPlayed(); }, {"number_time_play_game"}},
      {"songs played", [] { P::SetSongsPlayed(3); }, {"number_time_play_song"}},
      {"ad rewards", [] { P::SetAdAccumulateRewardCount(1); }, {"NumberAdAccumulateReward"}},
      {"ad rewards received",
       [] { P::SetAdAccumulateRewardsReceived(1); },
       {"NumberTimeReceiveAdAccumulateReward"}},
      {"ad rewards date", [date] { P::SetLastLoginAdAccumulate(date); }, {"LastTimeLoginAdAccumulate"}},
      {"coin ads", [] { P::SetCoinAdsToday(1); }, {"NumTimeGetMoreCoinByAdsInDay"}},
      {"coin date", [date] { P::SetLastTimeGetMoreCoin(date); }, {"lastTimeGetMoreCoin"}},
      {"login day", [] { P::SetLoginDay("lb1", 2); }, {"login-day-lb1"}},
      {"login date", [date] { P::SetLastLoginTime(date); }, {"last-time-login"}},
      {"login claim", [] { P::SetLoginBonusClaimed("lb1", 3, 1); }, {"login-bonus-claimed-reward-lb1-3"}},
      {"gacha shown", [] { P::SetGachaShown("g1", 1); }, {"show_gacha_g1"}},
      {"gacha items", [] { P::AddGachaItemCount("i1", 2); }, {"gachaItem_i1"}},
      {"boost items", [] { P::SetBoostItemCount(BoostItemType::DerodEded, 2); }, {"num_DerodEded"}},
      {"repeat music", [] { P::SetRepeatMusicType(1); }, {"PlayRepeatMusicType"}},
      {"random music", [] { P::SetPlayRandomMusic(1); }, {"IsPlayRandomMusic"}},
      {"colour slot", [] { P::SetNoteColorSlot("theme", 1); }, {"NOTE-Color-Slot-theme"}},
      {"colour, slot 0",
       [] { P::SetNoteColor("theme_2", engine::Color(0.5f, 0.5f, 0.5f), 0); },
       {"NOTE-Color-R-theme_2", "NOTE-Color-G-theme_2", "NOTE-Color-B-theme_2"}},
      {"colour, slot 2",
       [] { P::SetNoteColor("theme_2", engine::Color(0.5f, 0.5f, 0.5f), 2); },
       {"NOTE-Color-R-theme_2_2", "NOTE-Color-G-theme_2_2", "NOTE-Color-B-theme_2_2"}},
      {"colour, slot -1",
       [] { P::SetNoteColor("theme_2", engine::Color(0.5f, 0.5f, 0.5f), -1); },
       {"NOTE-Color-R-theme_2_-1", "NOTE-Color-G-theme_2_-1", "NOTE-Color-B-theme_2_-1"}},
      {"recorded list", [] { P::SetRecordedList("k", {"a"}); }, {"ListRecorded_k"}},
      {"rate time", [] { P::SetLastTimeShowRate("x"); }, {"last_time_show_rate_game"}},
      {"out time", [] { P::SetLastTimeOutGame("x"); }, {"last_time_out_game"}},
      {"song data url", [] { P::SetSongDataUrlDownloaded("u"); }, {"SongDataUrlDownloaded"}},
      {"ads song data url", [] { P::SetSongDataAdsUrlDownloaded("u"); }, {"SongDataAdsUrlDownloaded"}},
      {"song pp cache", [] { P::SetSongPPCache("u1", "{}"); }, {"ListSongPPCached_u1"}},
      {"total pp cache", [] { P::SetTotalPPCache("{}"); }, {"ListTotalPPCached_pp10"}},
      {"player pp list", [] { P::SetPlayerPPList("[]"); }, {"listPlayerPP_pp10"}},
      {"cloud favourites", [] { P::SetFavoriteSongsCloud("a"); }, {"FavoriteSongCloudPlayerInfo1"}},
      {"cloud total pp", [] { P::SetTotalPPAllTimeCloud(1); }, {"ToTalPPAllTimeCloudPlayerInfo1"}},
      {"cloud max pp", [] { P::SetMaxPPOfSongCloud(1); }, {"MaxPPOfSongCloudPlayerInfo1"}},
      {"statistics source", [] { P::SetStatisticsFromPPInfo(1); }, {"IsGetDataPlayerStatisticsFromPPInfo"}},
      {"high score conversion", [] { P::SetHighScoreConverted(1); }, {"IsConvertHighScoreOldToNew"}},
      {"latency dialog", [] { P::SetLatencyDialogShown(1); }, {"is-show-dialog-adjust-latency-audio"}},
      {"gun", [] { P::SetCurrentGunId("gun-2"); }, {"current_gun_id"}},
      {"app version", [] { P::IsSameAppVersion(); }, {"LogCurrentEngineVersion"}},
      {"debug offset", [] { P::SetDebugOffsetTime("5"); }, {"debug-offset-time"}},
      {"debug song data", [] { P::SetDebugSongDataUrl("u"); }, {"DEBUG_SONGDATAURL"}},
      {"remote config", [] { P::SetRemoteConfigEnabled(0); }, {"is_enable_remote_config"}},
      {"remote character url",
       [] { P::SetCharacterCloudUrlRemoteEnabled(0); },
       {"IsEnableRemoteConfig_CHARACTER_CLOUD_URL"}},
      {"remote song data",
       [] { P::SetLoadSongDataRemoteEnabled(0); },
       {"IsEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA"}},
  });
}

// The last part of the cache key comes from GameConfig when the call is made. A key built once and
// kept would still end in the earlier value here.
TEST_F(StorageKeys, TheConfiguredTableKeysAreReadAtTheCall) {
  // The fixture does not put this setting back, so the test keeps a copy. Later tests in the same
  // process expect the pp10 ending.
  const std::string ranking = GameConfig::PP_RANKING_TABLE_KEY;
  GameConfig::PP_RANKING_TABLE_KEY = "pp99";
  P::SetTotalPPCache("{}");
  // Restoring before the check does no harm, since the key was already formed with pp99 when the
  // value was set.
  GameConfig::PP_RANKING_TABLE_KEY = ranking;
  EXPECT_EQ(StoredKeys(), std::set<std::string>{"ListTotalPPCached_pp99"});
}

// The event id sits in front of the week key but in the middle of the note-up key:
// ev1current-week-unlock against current-week-unlock_ev1note-up. The row for clearing a pass by
// ads starts from wiped preferences and still ends with a key, so clearing writes a value and does
// not delete. Intro ids go into the key unescaped, slashes and colon included.
TEST_F(StorageKeys, SelectionChallengeIntroAndHardModeFamilies) {
  level_->eventId = "ev1";
  PlayerSelectionStorage selections;
  ChallengeStorage challenges;
  GameIntroStorage intros;
  HardModeUnlockStorage hardModes;
  const engine::DateTime now = engine::DateTime::Now();
  // The rows capture the local storages by reference, which is sound because ExpectKeys runs them
  // all before it returns.
  ExpectKeys({
      {"week unlock", [&] { selections.SetWeekUnlock(2); }, {"ev1current-week-unlock"}},
      {"note-up week unlock", [&] { selections.SetNoteUpWeekUnlock(2); }, {"current-week-unlock_ev1note-up"}},
      {"player name", [&] { selections.SetPlayerName("Ann"); }, {"PlayerNameKey"}},
      {"avatar id", [&] { selections.SetPlayerAvatarId("a1"); }, {"PlayerAvatarIdKey"}},
      {"avatar index", [&] { selections.SetPlayerAvatarIndex(4); }, {"PlayerAvatarKey"}},
      {"backup id", [&] { selections.BackupDataId(); }, {"GetBackupDataIdKey"}},
      {"song asset time", [&] { selections.SetSongAssetTime("s1", now); }, {"SongAssetKey_s1"}},
      {"song data time", [&] { selections.SetSongDataTime(now); }, {"CachedSongDataKey"}},
      {"ads song data time", [&] { selections.SetSongDataAdsTime(now); }, {"CachedSongDataAdsKey"}},
      {"passed", [&] { challenges.SetPassed("c1", "st1"); }, {"ChallengeStorage_GetOver_c1_st1"}},
      {"passed by ads",
       [&] { challenges.SetPassedByAds("c1", "st1"); },
       {"ChallengeStorage_GetOverByAds_c1_st1"}},
      {"cleared by ads",
       [&] { challenges.ClearPassedByAds("c1", "st1"); },
       {"ChallengeStorage_GetOverByAds_c1_st1"}},
      {"all unlocked", [&] { challenges.UnlockAll(); }, {"UnlockAllChallengeKey"}},
      {"intro seen", [&] { intros.MarkIntroSeen("https://v/intro.mp4"); }, {"gameintro-https://v/intro.mp4"}},
      {"hard mode", [&] { hardModes.SetHardModeUnlocked("s1", true); }, {"s1-hard-mode-unlock"}},
  });

  // With no event the id contributes nothing, but the fixed parts stay: the note-up key keeps its
  // underscore and becomes current-week-unlock_note-up.
  level_->eventId.clear();
  EXPECT_EQ(PlayerSelectionStorage::WeekUnlockKey(), "current-week-unlock");
  EXPECT_EQ(PlayerSelectionStorage::NoteUpWeekUnlockKey(), "current-week-unlock_note-up");
}

// Takes each selection through three states: key absent, key holding the default, and key holding
// another id. Reading gives the default in the first state and the stored id in the last, and that
// last state is the one that counts as custom.
TEST_F(StorageKeys, SelectionsReadTheirKeysWithTheirDefaults) {
  PlayerSelectionStorage s;
  struct ReadCase {
    const char* key;
    std::function<std::string()> read;
    // Left null for the map, which has no such check in this table; the loop tests for null before
    // calling.
    std::function<bool()> custom;
    const char* fallback;
  };
  const std::vector<ReadCase> cases = {
      {"InUseCharacter", [&] { return s.PlayerCharacterId(); }, [&] { return s.HasCustomPlayerCharacter(); },
       "default-dv"},
      {"SK-InUseCharacter", [&] { return s.CompanionCharacterId(); },
       [&] { return s.HasCustomCompanionCharacter(); }, "default-sk"},
      {"OP-InUseCharacter", [&] { return s.OpponentCharacterId(); },
       [&] { return s.HasCustomOpponentCharacter(); }, "default-op"},
      {"NOTE-InUseCharacter", [&] { return s.NoteSkinId(); }, [&] { return s.HasCustomNoteSkin(); },
       "default-note"},
      {"healthbar-InUseCharacter", [&] { return s.HealthBarId(); }, [&] { return s.HasCustomHealthBar(); },
       "default-health-bar"},
      {"toucheffect-InUseCharacter", [&] { return s.TouchEffectId(); },
       [&] { return s.HasCustomTouchEffect(); }, "default-touch-effect"},
      {"combotext-InUseCharacter", [&] { return s.ComboTextId(); }, [&] { return s.HasCustomComboText(); },
       "default-combo-text"},
      {"countdown-InUseCharacter", [&] { return s.CountdownId(); }, [&] { return s.HasCustomCountdown(); },
       "default-count-down-start-game"},
      {"combotexteachturn-InUseCharacter", [&] { return s.ComboTextEachTurnId(); },
       [&] { return s.HasCustomComboTextEachTurn(); }, "default-combo-text-each-turn"},
      {"MAP-InUseCharacter", [&] { return s.MapId(); }, nullptr, "default-map"},
      {"PlayerNameKey", [&] { return s.PlayerName(); }, [&] { return s.HasPlayerName(); }, "Anonymous"},
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(c.read(), c.fallback) << c.key;
    if (c.custom) {
      EXPECT_FALSE(c.custom()) << c.key;
    }
    // Storing the default must look the same as storing nothing, so the custom check has to
    // compare the value and cannot settle for the key being present.
    PlayerPrefs::SetString(c.key, c.fallback);
    if (c.custom) {
      EXPECT_FALSE(c.custom()) << c.key << " holding its default";
    }
    // Every key in the table keeps "picked" after its turn, and the reset checks below rely on
    // that: a reset that did nothing would still read "picked".
    PlayerPrefs::SetString(c.key, "picked");
    EXPECT_EQ(c.read(), "picked") << c.key;
    if (c.custom) {
      EXPECT_TRUE(c.custom()) << c.key;
    }
  }
  // The loop does not touch the avatar keys, so these show what a fresh install gives: an empty id
  // and index 0.
  EXPECT_EQ(s.PlayerAvatarId(), "");
  EXPECT_EQ(s.PlayerAvatarIndex(), 0);

  s.ResetCharacterSelections();
  EXPECT_EQ(s.PlayerCharacterId(), "default-dv");
  EXPECT_EQ(s.OpponentCharacterId(), "default-op");
  EXPECT_EQ(s.CompanionCharacterId(), "default-sk");
  EXPECT_EQ(s.MapId(), "picked") << "the map is not a character selection";
  s.ResetMapSelection();
  EXPECT_EQ(s.MapId(), "default-map");
}

// The two key makers agree for many modes and part in three: CharacterTest gives ctest--k and
// ctest-k, StoryModeNoteUp gives k and note-upk, and TwoMarlix gives k-2marlix and -2marlixk.
// Picking the wrong maker for a family would therefore miss saved values in just those modes. The
// prefixed form of TwoMarlix equals that of RiduzIvuFreePlay, so the two modes meet at one such
// key.
TEST_F(StorageKeys, ModeKeyMakersOfEveryMode) {
  struct ModeCase {
    GameMode mode;
    const char* modeKey;
    const char* prefixedKey;
  };
  const ModeCase cases[] = {
      {GameMode::FreePlay, "k", "k"},
      {GameMode::StoryMode, "k", "k"},
      {GameMode::EventMode, "k", "k"},
      {GameMode::Challenge, "k", "k"},
      {GameMode::RiduzIvuFreePlay, "-2marlixk", "-2marlixk"},
      {GameMode::FreePlayShottingGame, "shotting-k", "shotting-k"},
      {GameMode::CharacterTest, "ctest--k", "ctest-k"},
      {GameMode::FreePlayNoteUp, "k", "k"},
      {GameMode::StoryModeNoteUp, "k", "note-upk"},
      {GameMode::TwoMarlix, "k-2marlix", "-2marlixk"},
      {GameMode::Food, "k", "k"},
      {GameMode::CharacterTestV2, "k", "k"},
      {GameMode::FreePlayLandscape, "k", "k"},
      {GameMode::FreePlayNoteUpLandscape, "k", "k"},
      {GameMode::PracticeFreePlay, "k", "k"},
      {GameMode::FreePlayHtml5, "k", "k"},
  };
  for (const ModeCase& c : cases) {
    // The mode's name is added to a failure, since many rows expect the same plain k.
    EXPECT_EQ(P::MakeModeKey(c.mode, "k"), c.modeKey) << engine::EnumToName(c.mode);
    EXPECT_EQ(P::MakeModePrefixedKey(c.mode, "k"), c.prefixedKey) << engine::EnumToName(c.mode);
  }
}

// Values saved under the older keys must still be found, although the writes in ProgressFamilies
// go to keys that carry the mode's name. The older form depends on the family: for TwoMarlix a
// song unlock is looked up as s-2marlix, the MakeModeKey form, but a high score as -2marlixs, the
// MakeModePrefixedKey form. Character-test keys that name a character put it before the song, as
// in ctest-c-s.
TEST_F(StorageKeys, TheOlderModeSpecificKeysAreStillRead) {
  // The limit of 3 stands above the count of 1 that the ads rows store. The fixture's destructor
  // puts the earlier value back.
  GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = 3;
  struct OldKeyCase {
    const char* key;
    // Unlock checks are turned into 1 or 0, so the same loop can compare them with ad counts and
    // scores.
    std::function<int()> read;
  };
  const std::vector<OldKeyCase> cases = {
      {"unlock_song_s-2marlix", [] { return P::IsSongIdUnlocked(GameMode::TwoMarlix, "s") ? 1 : 0; }},
      {"unlock_song_ctest--s", [] { return P::IsSongIdUnlocked(GameMode::CharacterTest, "s") ? 1 : 0; }},
      {"unlock_song_ctest-c-s", [] { return P::IsCharacterTestSongUnlocked("s", "c") ? 1 : 0; }},
      {"ads_song_-2marlixs", [] { return P::GetSongAdsWatched(GameMode::RiduzIvuFreePlay, "s"); }},
      {"ads_song_shotting-s", [] { return P::GetSongAdsWatched(GameMode::FreePlayShottingGame, "s"); }},
      {"ads_song_ctest-c-s", [] { return P::GetCharacterTestSongAdsWatched("s", "c"); }},
      {"high_score_-2marlixs", [] { return P::GetHighScore(GameMode::TwoMarlix, "s"); }},
      {"high_score_shotting-s", [] { return P::GetHighScore(GameMode::FreePlayShottingGame, "s"); }},
      {"high_score_note-ups", [] { return P::GetHighScore(GameMode::StoryModeNoteUp, "s"); }},
      {"high_score_ctest-s", [] { return P::GetHighScore(GameMode::CharacterTest, "s"); }},
  };
  for (const OldKeyCase& c : cases) {
    // Every row uses song s, so a value left from an earlier row could answer for a later one.
    // After the wipe the first read must be 0, which ties the 1 read next to the single key just
    // planted.
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(c.read(), 0) << c.key;
    PlayerPrefs::SetInt(c.key, 1);
    EXPECT_EQ(c.read(), 1) << c.key;
  }

  // FreePlayNoteUp has no older key form at all.
  PlayerPrefs::DeleteAll();
  // This is the key from which the table above reads a StoryModeNoteUp score. The 9 must not
  // appear as a FreePlayNoteUp score, even though both are note-up modes.
  PlayerPrefs::SetInt("high_score_note-ups", 9);
  EXPECT_EQ(P::GetHighScore(GameMode::FreePlayNoteUp, "s"), 0);
}

}  // namespace
}  // namespace tapline
