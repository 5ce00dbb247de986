#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/text/date_time.h"
#include "game/core/debug_mode.h"
#include "game/core/difficult_mode.h"
#include "game/core/game_mode.h"
#include "game/core/song_unlock_type.h"
#include "game/storage/boost_item_type.h"
#include "game/storage/lazy_sequence.h"

namespace tapline {

struct BackupData;

// The static store of the player's progress, settings, counters and caches over the preferences, with run
// flags that live in memory only. Every call builds its keys and reads or writes the preferences at once;
// nothing is cached. Only the operations marked "saves" flush the preferences before they return.
// Keys hold the names of GameMode, DifficultMode and BoostItemType values. Flags read as set when above 0.
// Main thread only.
class PlayerDataStore {
 public:
  // --- Run state, never stored ---
  // Debug mode (DebugMode::on, kept in core so the developer log can read it).
  inline static bool& IsDebugMode = DebugMode::on;
  inline static bool IsFirstHomeEntry = true;
  // The home screen has not started yet in this process.
  inline static bool isFirstHomeStart = true;
  inline static bool IsTutorialPlay = false;
  inline static bool IsFreeRevivalUsed = false;
  inline static bool IsLoginBonusShown = false;
  // The very first launch went straight into the tutorial song; the end of that song clears it.
  inline static bool isFirstLaunchTutorial = false;
  // A free revival has been offered since the app started.
  inline static bool freeRevivalOffered = false;
  // The selected gun of this run: the one stored when the run began (loaded on first use, at the latest by
  // SetCurrentGunId, which does not change it).
  static std::string& CurrentGunId();

  // --- Progress ---
  // Absent coins read as GameConfig::DEFAULT_PLAYER_COIN at the time of the call.
  static int GetCoins();
  static void SetCoins(int amount);
  // Adds to the balance; a sum past either end of the 32-bit range stops there.
  static void AddCoins(int amount);
  // No balance check: the balance may go negative.
  static void SpendCoins(int amount);

  // Songs of unlock type ALL or BY_ADS are unlocked while GameConfig::NUMBER_ADS_TO_UNLOCK_SONG <= 0;
  // otherwise a stored flag decides.
  static bool IsSongUnlocked(GameMode mode, std::string_view songId, SongUnlockType unlockType);
  // Every song is unlocked while GameConfig::NUMBER_ADS_TO_UNLOCK_SONG <= 0.
  static bool IsSongIdUnlocked(GameMode mode, std::string_view songId);
  static void SetSongUnlocked(GameMode mode, std::string_view songId, int value);  // saves
  static bool IsCharacterTestSongUnlocked(std::string_view songId, std::string_view characterId);
  static void SetCharacterTestSongUnlocked(std::string_view songId, std::string_view characterId,
                                           int value);  // saves

  // The larger of the current and the mode-specific key; setters write the current one.
  static int GetSongAdsWatched(GameMode mode, std::string_view songId);
  static void SetSongAdsWatched(GameMode mode, std::string_view songId, int count);  // saves
  static int GetCharacterTestSongAdsWatched(std::string_view songId, std::string_view characterId);
  static void SetCharacterTestSongAdsWatched(std::string_view songId, std::string_view characterId,
                                             int count);  // saves

  // The larger of the current and the mode-prefixed key.
  static int GetHighScore(GameMode mode, std::string_view songId);
  // Stores (and saves) only a score above GetHighScore; tells whether it did.
  static bool TrySetHighScore(GameMode mode, std::string_view songId, int score);
  static bool IsHighScorePosted(GameMode mode, std::string_view songId, int score);
  static void SetPostedHighScore(GameMode mode, std::string_view songId, int score);

  static int GetRating(std::string_view songId, DifficultMode difficulty, GameMode mode);
  // Stores (and saves) over a stored 0 or a lower rating; tells whether it did.
  static bool TrySetRating(std::string_view songId, DifficultMode difficulty, int rating, GameMode mode);

  static bool IsFavoriteSong(GameMode mode, std::string_view songId);
  static void SetFavoriteSong(GameMode mode, std::string_view songId, int value);  // saves
  // Absent: GameConfig::UNLOCK_CUSTOM_SONG_OPTION_DEFAULT.
  static bool IsSongOptionUnlocked(GameMode mode, std::string_view songId);
  static void SetSongOptionUnlocked(GameMode mode, std::string_view songId, int value);
  static std::string GetLastLevel(GameMode mode);
  static void SetLastLevel(GameMode mode, std::string_view levelId);
  static int GetModPinStatus(GameMode mode, std::string_view modId);
  static void SetModPinStatus(GameMode mode, std::string_view modId, int status);
  static int GetModPinnedIndex(GameMode mode);
  static void SetModPinnedIndex(GameMode mode, int index);
  static bool IsWeekUnlocked(GameMode mode, std::string_view weekId);
  static void SetWeekUnlocked(GameMode mode, std::string_view weekId, int value);
  static bool IsWeekComplete(GameMode mode, std::string_view weekId);
  static void SetWeekComplete(GameMode mode, std::string_view weekId, int value);

  // collectionPrefix + "UnlockCharacter" + itemId; the prefix is the cosmetic collection's ("" for the
  // player's characters, "SK-", "OP-", "NOTE-", ...).
  static std::string MakeCharacterUnlockKey(std::string_view collectionPrefix, std::string_view itemId);
  static bool IsCharacterUnlocked(std::string_view collectionPrefix, std::string_view itemId);
  static void SetCharacterUnlocked(std::string_view collectionPrefix, std::string_view itemId, int value);
  static bool IsCharUnlocked(std::string_view characterId);
  static void SetCharUnlocked(std::string_view characterId, int value);  // saves
  static bool IsEventRewardReceived(std::string_view eventId, std::string_view rewardId);
  static void SetEventRewardReceived(std::string_view eventId, std::string_view rewardId, int value);

  // The song key of the mode-specific unlock and ads keys: "-2marlix" + key (RiduzIvuFreePlay),
  // "shotting-" + key (FreePlayShottingGame), "ctest--" + key (CharacterTest), key + "-2marlix"
  // (TwoMarlix), the key itself otherwise.
  static std::string MakeModeKey(GameMode mode, std::string_view key);
  // The mode text in front of the key: "-2marlix" (RiduzIvuFreePlay and TwoMarlix), "shotting-",
  // "ctest-", "note-up" (StoryModeNoteUp); the key itself otherwise.
  static std::string MakeModePrefixedKey(GameMode mode, std::string_view key);

  // The progress entries for the cloud backup, every one read as a 32-bit integer: per game mode the
  // story score, the unlock and score keys of each song of the current song list (CurrentLevelKeys), the
  // score, unlock and complete keys of each week, then the coins. The song list and the event id are read as
  // the sequence is walked. Include backup_data.h to walk it.
  static LazySequence<BackupData> GetBackupData();

  // --- Settings, counters and caches ---
  static int GetGamesPlayed();
  static void SetGamesPlayed(int count);  // saves
  static void IncrementGamesPlayed();     // saves
  static int GetSongsPlayed();
  static void SetSongsPlayed(int count);  // saves
  static void IncrementSongsPlayed();     // saves
  static int GetAdAccumulateRewardCount();
  static void SetAdAccumulateRewardCount(int count);
  static int GetAdAccumulateRewardsReceived();
  static void SetAdAccumulateRewardsReceived(int count);
  static int GetCoinAdsToday();
  static void SetCoinAdsToday(int count);

  // Dates are stored in the invariant "MM/dd/yyyy HH:mm" form; an empty or unreadable one reads as the
  // minimum date-time.
  static engine::DateTime GetLastTimeGetMoreCoin();
  static void SetLastTimeGetMoreCoin(engine::DateTime date);
  static engine::DateTime GetLastLoginTime();
  static void SetLastLoginTime(engine::DateTime date);
  // The day the ad-accumulate counters were last reset.
  static engine::DateTime GetLastLoginAdAccumulate();
  static void SetLastLoginAdAccumulate(engine::DateTime date);

  static int GetLoginDay(std::string_view loginBonusId);
  static void SetLoginDay(std::string_view loginBonusId, int day);
  static bool IsLoginBonusClaimed(std::string_view loginBonusId, int day);
  static void SetLoginBonusClaimed(std::string_view loginBonusId, int day, int value);
  static bool IsGachaShown(std::string_view gachaId);
  static void SetGachaShown(std::string_view gachaId, int value);
  static int GetGachaItemCount(std::string_view itemId);
  static void SetGachaItemCount(std::string_view itemId, int count);
  // The same saturating sum as AddCoins.
  static void AddGachaItemCount(std::string_view itemId, int amount);
  static int GetBoostItemCount(BoostItemType type);
  static void SetBoostItemCount(BoostItemType type, int count);   // saves
  static void AddBoostItemCount(BoostItemType type, int amount);  // saturating, saves

  // Absent: 2.
  static int GetRepeatMusicType();
  static void SetRepeatMusicType(int type);
  static bool IsPlayRandomMusic();
  static void SetPlayRandomMusic(int value);

  static int GetNoteColorSlot(std::string_view themeId);
  static void SetNoteColorSlot(std::string_view themeId, int slot);
  // A colour id is a note theme's id, "_" and a lane. Slot -1 reads the theme's stored slot; slot 0 has no
  // key suffix, any other slot "_" + slot. Absent channels are 1; alpha is always 1.
  static engine::Color GetNoteColor(std::string_view colorId, int slot);
  // Stores red, green and blue under the given slot's suffix; alpha is not stored.
  static void SetNoteColor(std::string_view colorId, engine::Color color, int slot);
  static std::array<std::string, 3> GetNoteColorKeys(std::string_view colorId);

  // The stored text split at every ",", empty pieces kept; nothing stored gives an empty list.
  static std::vector<std::string> GetRecordedList(std::string_view listKey);
  // Empty items are dropped before the join.
  static void SetRecordedList(std::string_view listKey, const std::vector<std::string>& items);

  // Texts the callers write and parse themselves (dates through StoredDate).
  static std::string GetLastTimeShowRate();
  static void SetLastTimeShowRate(std::string_view text);
  static std::string GetLastTimeOutGame();
  static void SetLastTimeOutGame(std::string_view text);

  static std::string GetSongDataUrlDownloaded();
  static void SetSongDataUrlDownloaded(std::string_view url);
  static std::string GetSongDataAdsUrlDownloaded();
  static void SetSongDataAdsUrlDownloaded(std::string_view url);
  static std::string GetSongPPCache(std::string_view userKey);
  static void SetSongPPCache(std::string_view userKey, std::string_view json);
  static std::string GetTotalPPCache();
  static void SetTotalPPCache(std::string_view json);
  static std::string GetPlayerPPList();
  static void SetPlayerPPList(std::string_view json);  // saves
  static std::string GetFavoriteSongsCloud();
  static void SetFavoriteSongsCloud(std::string_view text);
  static int GetTotalPPAllTimeCloud();
  static void SetTotalPPAllTimeCloud(int value);
  static int GetMaxPPOfSongCloud();
  static void SetMaxPPOfSongCloud(int value);
  static bool IsStatisticsFromPPInfo();
  static void SetStatisticsFromPPInfo(int value);
  static bool IsHighScoreConverted();
  static void SetHighScoreConverted(int value);
  static bool IsLatencyDialogShown();
  static void SetLatencyDialogShown(int value);
  static std::string GetCountryCode();

  // The stored gun id, or GameConfig::DEFAULT_GUN_ID.
  static std::string LoadCurrentGunId();
  static void SetCurrentGunId(std::string_view gunId);

  // Whether the app version equals the one seen at the last check; a different one is stored (not saved).
  static bool IsSameAppVersion();

  // Always true, whatever their keys hold.
  static bool IsRemoteConfigEnabled();
  static bool IsCharacterCloudUrlRemoteEnabled();
  static bool IsLoadSongDataRemoteEnabled();
  static void SetRemoteConfigEnabled(int value);
  static void SetCharacterCloudUrlRemoteEnabled(int value);
  static void SetLoadSongDataRemoteEnabled(int value);
  // Always empty.
  static std::string GetDebugSongDataUrl();
  static std::string GetDebugSongDataBackupUrl();
  static void SetDebugSongDataUrl(std::string_view url);

  // The game clock's debug offset in 100 ns ticks, stored as decimal text under "debug-offset-time".
  // Empty or absent text is 0; text that is no 64-bit integer is logged and read as 0.
  static int64_t GetDebugOffsetTime();
  static void SetDebugOffsetTime(std::string_view ticks);
};

}  // namespace tapline
