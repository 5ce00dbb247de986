/*
 * Turns game values into text keys and single preference reads or writes. Small helpers build the
 * keys, and a getter and its setter have to build the same one or the value is lost to the reader.
 * Song unlocks, watched ads and high scores can live under two keys: readers look at both, while
 * writers touch only the mode-name key. GetBackupData builds its list from the same helpers, so a
 * change of a key family reaches the backup too. Setters that go through SetAndSave flush at once;
 * plain ones leave their write for a later save.
 */
#include "game/storage/player_data_store.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/number_parse.h"
#include "engine/text/strings.h"
#include "game/core/game_config.h"
#include "game/core/game_static_store.h"
#include "game/storage/backup_data.h"
#include "game/storage/current_level_keys.h"
#include "game/storage/saturated_sum.h"
#include "game/storage/stored_date.h"
#include "game/storage/type_code.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;

// These texts are part of keys already stored on devices. Changing one makes the values under the
// old text unreachable unless they are copied over.
constexpr std::string_view kCoinKey = "PlayerCoin";
constexpr std::string_view kUnlockSongPrefix = "unlock_song_";
constexpr std::string_view kAdsSongPrefix = "ads_song_";
constexpr std::string_view kHighScorePrefix = "high_score_";
constexpr std::string_view kCharacterTestModeName = "CharacterTest";
constexpr std::string_view kModeStory = "mode-story";
constexpr std::string_view kDebugOffsetTimeKey = "debug-offset-time";

// Joins the parts with nothing between them, so callers pass their own separators. A part may view
// a temporary such as Name(mode), which lives until the calling expression ends; the returned
// string owns its text and can outlast it.
std::string Key(std::initializer_list<std::string_view> parts) {
  std::string key;
  for (std::string_view part : parts) key.append(part);
  return key;
}

// Because the name and not the number goes into the key, GameMode values can be reordered, but
// renaming one cuts it off from its stored data.
std::string Name(GameMode mode) {
  return engine::EnumToName(mode);
}

// Most per-song families: prefix + mode + "_" + song id.
std::string SongKey(std::string_view prefix, GameMode mode, std::string_view songId) {
  // For a mode named TwoMarlix, prefix "high_score_" and song "s1" this gives
  // "high_score_TwoMarlix_s1".
  return Key({prefix, Name(mode), "_", songId});
}

// The character-test pair of a family: the current key and the older "ctest-" one.
std::string CharacterTestKey(std::string_view prefix, std::string_view characterId, std::string_view songId) {
  // The character id sits between mode and song: "unlock_song_CharacterTest_bob_s1". SongKey has
  // no place for a character, so the general song methods never see these per-character values.
  return Key({prefix, kCharacterTestModeName, "_", characterId, "_", songId});
}
std::string OldCharacterTestKey(std::string_view prefix, std::string_view characterId,
                                std::string_view songId) {
  // The mode text already ends in a dash, so none is added after it: "unlock_song_ctest-bob-s1".
  return Key({prefix, GameStaticStore::PREFIX_CHARACTER_TEST, characterId, "-", songId});
}

// The week id comes before the mode here, the reverse of SongKey: "WeekUnlock-w1-" and then the
// mode name.
std::string WeekKey(std::string_view prefix, std::string_view weekId, GameMode mode) {
  return Key({prefix, weekId, "-", Name(mode)});
}

// Absent, 0 and negative values all read as unset.
bool Flag(std::string_view key) {
  return PlayerPrefs::GetInt(key, 0) > 0;
}

// Save takes no key: the flush is for the preferences as a whole, including values that plain
// setters wrote earlier and left pending.
void SetAndSave(std::string_view key, int value) {
  PlayerPrefs::SetInt(key, value);
  PlayerPrefs::Save();
}

std::string CurrentEventId() {
  return CurrentLevelKeys::EventId();
}

// The type code tells the backup entry to read its preference as a 32-bit integer, so only keys
// that hold integers may be passed in.
BackupData IntegerEntry(std::string_view key) {
  return BackupData::FromPrefs(key, static_cast<int>(TypeCode::Int32));
}

// Cuts at the last underscore, so a theme id may contain underscores itself: "my_theme_3" gives
// "my_theme". An id with no underscore, or with its only one in front, is returned whole, so the
// theme id is never cut down to nothing.
std::string ThemeIdOf(std::string_view colorId) {
  const size_t cut = colorId.rfind('_');
  return std::string(cut != std::string_view::npos && cut >= 1 ? colorId.substr(0, cut) : colorId);
}

std::string SlotSuffix(int slot) {
  return slot == 0 ? std::string() : "_" + std::to_string(slot);
}

}  // namespace

// The local static is filled on the first call and kept for the rest of the process. Callers get a
// reference, so assigning through it changes the gun of this run without touching the stored id.
std::string& PlayerDataStore::CurrentGunId() {
  static std::string gunId = LoadCurrentGunId();
  return gunId;
}

// --- Progress ---

int PlayerDataStore::GetCoins() {
  // The default is not written back by this read. It applies until the first SetCoins, after which
  // a changed default no longer matters to this player.
  return PlayerPrefs::GetInt(kCoinKey, GameConfig::DEFAULT_PLAYER_COIN);
}

void PlayerDataStore::SetCoins(int amount) {
  PlayerPrefs::SetInt(kCoinKey, amount);
}

void PlayerDataStore::AddCoins(int amount) {
  // Starts from the default when nothing is stored: with a default of 100, adding 50 stores 150.
  // Near the top of the range, 2147483600 plus 100 stores 2147483647 instead of wrapping to a
  // negative balance.
  SetCoins(SaturatedSum(GetCoins(), amount));
}

void PlayerDataStore::SpendCoins(int amount) {
  SetCoins(GetCoins() - amount);
}

bool PlayerDataStore::IsSongUnlocked(GameMode mode, std::string_view songId, SongUnlockType unlockType) {
  // Songs of any other unlock type skip the free path and need a stored flag even when the
  // required number of ads is 0.
  const bool freeByType = unlockType == SongUnlockType::ALL || unlockType == SongUnlockType::BY_ADS;
  if (freeByType && GameConfig::NUMBER_ADS_TO_UNLOCK_SONG <= 0) return true;
  if (PlayerPrefs::GetInt(SongKey(kUnlockSongPrefix, mode, songId), 0) >= 1) return true;
  // Second chance under the mode-specific key, so an unlock recorded there still counts when the
  // mode-name key is absent or 0.
  return PlayerPrefs::GetInt(Key({kUnlockSongPrefix, MakeModeKey(mode, songId)}), 0) > 0;
}

// The same two-key lookup as IsSongUnlocked, but with no unlock type to consult, so the ad setting
// frees songs of every type.
bool PlayerDataStore::IsSongIdUnlocked(GameMode mode, std::string_view songId) {
  if (GameConfig::NUMBER_ADS_TO_UNLOCK_SONG <= 0) return true;
  if (PlayerPrefs::GetInt(SongKey(kUnlockSongPrefix, mode, songId), 0) >= 1) return true;
  return PlayerPrefs::GetInt(Key({kUnlockSongPrefix, MakeModeKey(mode, songId)}), 0) > 0;
}

// Writes the mode-name key only. Passing 0 therefore does not lock a song whose mode-specific key
// holds a positive value.
void PlayerDataStore::SetSongUnlocked(GameMode mode, std::string_view songId, int value) {
  SetAndSave(SongKey(kUnlockSongPrefix, mode, songId), value);
}

// Follows IsSongIdUnlocked with the per-character key pair, so unlocking a song for one character
// leaves it locked for the others.
bool PlayerDataStore::IsCharacterTestSongUnlocked(std::string_view songId, std::string_view characterId) {
  if (GameConfig::NUMBER_ADS_TO_UNLOCK_SONG <= 0) return true;
  if (PlayerPrefs::GetInt(CharacterTestKey(kUnlockSongPrefix, characterId, songId), 0) >= 1) return true;
  return PlayerPrefs::GetInt(OldCharacterTestKey(kUnlockSongPrefix, characterId, songId), 0) > 0;
}

void PlayerDataStore::SetCharacterTestSongUnlocked(std::string_view songId, std::string_view characterId,
                                                   int value) {
  SetAndSave(CharacterTestKey(kUnlockSongPrefix, characterId, songId), value);
}

int PlayerDataStore::GetSongAdsWatched(GameMode mode, std::string_view songId) {
  // Takes the larger count, not the sum: 2 under one key and 3 under the other read as 3. Storing
  // that plus one puts 4 under the mode-name key, which then leads. Storing less than the
  // mode-specific count changes nothing a reader sees.
  return std::max(PlayerPrefs::GetInt(SongKey(kAdsSongPrefix, mode, songId), 0),
                  PlayerPrefs::GetInt(Key({kAdsSongPrefix, MakeModeKey(mode, songId)}), 0));
}

void PlayerDataStore::SetSongAdsWatched(GameMode mode, std::string_view songId, int count) {
  SetAndSave(SongKey(kAdsSongPrefix, mode, songId), count);
}

int PlayerDataStore::GetCharacterTestSongAdsWatched(std::string_view songId, std::string_view characterId) {
  return std::max(PlayerPrefs::GetInt(CharacterTestKey(kAdsSongPrefix, characterId, songId), 0),
                  PlayerPrefs::GetInt(OldCharacterTestKey(kAdsSongPrefix, characterId, songId), 0));
}

void PlayerDataStore::SetCharacterTestSongAdsWatched(std::string_view songId, std::string_view characterId,
                                                     int count) {
  SetAndSave(CharacterTestKey(kAdsSongPrefix, characterId, songId), count);
}

int PlayerDataStore::GetHighScore(GameMode mode, std::string_view songId) {
  // The second key comes from MakeModePrefixedKey, not from MakeModeKey as for unlocks and ads.
  // For TwoMarlix and song "s1" it is "high_score_-2marlixs1", while the unlock key ends in
  // "s1-2marlix". Swapping the helpers would miss stored scores.
  return std::max(PlayerPrefs::GetInt(SongKey(kHighScorePrefix, mode, songId), 0),
                  PlayerPrefs::GetInt(Key({kHighScorePrefix, MakeModePrefixedKey(mode, songId)}), 0));
}

bool PlayerDataStore::TrySetHighScore(GameMode mode, std::string_view songId, int score) {
  // Compares with the best of both keys, so a lower score never lands on top of a better one held
  // only under the second key. An equal score is refused, and so is 0 when nothing is stored.
  if (GetHighScore(mode, songId) >= score) return false;
  SetAndSave(SongKey(kHighScorePrefix, mode, songId), score);
  return true;
}

bool PlayerDataStore::IsHighScorePosted(GameMode mode, std::string_view songId, int score) {
  // A posted score covers everything up to itself: after 500 was posted, 450 and 500 count as
  // posted and 501 does not. With nothing stored, a score of 0 already counts as posted.
  return PlayerPrefs::GetInt(SongKey("post_high_score_", mode, songId), 0) >= score;
}

// Overwrites without comparing, so posting a lower score brings the mark down. Callers pass the
// best score they have posted.
void PlayerDataStore::SetPostedHighScore(GameMode mode, std::string_view songId, int score) {
  PlayerPrefs::SetInt(SongKey("post_high_score_", mode, songId), score);
}

namespace {

// The difficulty name closes the key, so each difficulty of a song keeps its own rating.
std::string RatingKey(std::string_view songId, DifficultMode difficulty, GameMode mode) {
  return Key({"Rating_", Name(mode), "_", songId, "_", engine::EnumToName(difficulty)});
}

}  // namespace

int PlayerDataStore::GetRating(std::string_view songId, DifficultMode difficulty, GameMode mode) {
  return PlayerPrefs::GetInt(RatingKey(songId, difficulty, mode), 0);
}

bool PlayerDataStore::TrySetRating(std::string_view songId, DifficultMode difficulty, int rating,
                                   GameMode mode) {
  const std::string key = RatingKey(songId, difficulty, mode);
  const int stored = PlayerPrefs::GetInt(key, 0);
  // A stored 0 is treated as no rating and gives way to any value, even another 0, which is
  // written and reported as stored. Otherwise only a better one passes: over a stored 3, a 3 is
  // refused and a 4 is kept.
  if (stored != 0 && stored >= rating) return false;
  SetAndSave(key, rating);
  return true;
}

bool PlayerDataStore::IsFavoriteSong(GameMode mode, std::string_view songId) {
  return Flag(SongKey("favorite_song_", mode, songId));
}

void PlayerDataStore::SetFavoriteSong(GameMode mode, std::string_view songId, int value) {
  SetAndSave(SongKey("favorite_song_", mode, songId), value);
}

bool PlayerDataStore::IsSongOptionUnlocked(GameMode mode, std::string_view songId) {
  // Does not use Flag because absent and 0 differ here: an absent key follows the configured
  // default, while a stored 0 locks the option even if that default unlocks it.
  return PlayerPrefs::GetInt(Key({"SongOption-", Name(mode), "-", songId}),
                             GameConfig::UNLOCK_CUSTOM_SONG_OPTION_DEFAULT) > 0;
}

void PlayerDataStore::SetSongOptionUnlocked(GameMode mode, std::string_view songId, int value) {
  PlayerPrefs::SetInt(Key({"SongOption-", Name(mode), "-", songId}), value);
}

std::string PlayerDataStore::GetLastLevel(GameMode mode) {
  return PlayerPrefs::GetString(Key({"last-level-", Name(mode)}));
}

void PlayerDataStore::SetLastLevel(GameMode mode, std::string_view levelId) {
  PlayerPrefs::SetString(Key({"last-level-", Name(mode)}), levelId);
}

int PlayerDataStore::GetModPinStatus(GameMode mode, std::string_view modId) {
  // Borrows the per-song key form with the mod id in the song's place, so a pin belongs to one mod
  // in one mode.
  return PlayerPrefs::GetInt(SongKey("ModPinStatus_", mode, modId), 0);
}

void PlayerDataStore::SetModPinStatus(GameMode mode, std::string_view modId, int status) {
  PlayerPrefs::SetInt(SongKey("ModPinStatus_", mode, modId), status);
}

int PlayerDataStore::GetModPinnedIndex(GameMode mode) {
  return PlayerPrefs::GetInt(Key({"ModPinnedIndex_", Name(mode)}), 0);
}

void PlayerDataStore::SetModPinnedIndex(GameMode mode, int index) {
  PlayerPrefs::SetInt(Key({"ModPinnedIndex_", Name(mode)}), index);
}

bool PlayerDataStore::IsWeekUnlocked(GameMode mode, std::string_view weekId) {
  return Flag(WeekKey("WeekUnlock-", weekId, mode));
}

void PlayerDataStore::SetWeekUnlocked(GameMode mode, std::string_view weekId, int value) {
  PlayerPrefs::SetInt(WeekKey("WeekUnlock-", weekId, mode), value);
}

bool PlayerDataStore::IsWeekComplete(GameMode mode, std::string_view weekId) {
  return Flag(WeekKey("WeekComplete-", weekId, mode));
}

void PlayerDataStore::SetWeekComplete(GameMode mode, std::string_view weekId, int value) {
  PlayerPrefs::SetInt(WeekKey("WeekComplete-", weekId, mode), value);
}

// The prefix alone keeps collections apart. Two collections given the same prefix would share the
// unlock of any item id they have in common.
std::string PlayerDataStore::MakeCharacterUnlockKey(std::string_view collectionPrefix,
                                                    std::string_view itemId) {
  return Key({collectionPrefix, "UnlockCharacter", itemId});
}

bool PlayerDataStore::IsCharacterUnlocked(std::string_view collectionPrefix, std::string_view itemId) {
  return Flag(MakeCharacterUnlockKey(collectionPrefix, itemId));
}

void PlayerDataStore::SetCharacterUnlocked(std::string_view collectionPrefix, std::string_view itemId,
                                           int value) {
  PlayerPrefs::SetInt(MakeCharacterUnlockKey(collectionPrefix, itemId), value);
}

bool PlayerDataStore::IsCharUnlocked(std::string_view characterId) {
  // This "unlock_char_" family is separate from the "UnlockCharacter" one above: setting a
  // character in one does not unlock it in the other.
  return Flag(Key({"unlock_char_", characterId}));
}

void PlayerDataStore::SetCharUnlocked(std::string_view characterId, int value) {
  SetAndSave(Key({"unlock_char_", characterId}), value);
}

bool PlayerDataStore::IsEventRewardReceived(std::string_view eventId, std::string_view rewardId) {
  return Flag(Key({"EventRewardReceived-", eventId, "-", rewardId}));
}

void PlayerDataStore::SetEventRewardReceived(std::string_view eventId, std::string_view rewardId, int value) {
  PlayerPrefs::SetInt(Key({"EventRewardReceived-", eventId, "-", rewardId}), value);
}

// Both the prefix and the suffix forms matter, since stored keys use them as they are.
// MakeModePrefixedKey differs for several modes, so the two are not interchangeable.
std::string PlayerDataStore::MakeModeKey(GameMode mode, std::string_view key) {
  switch (mode) {
    case GameMode::RiduzIvuFreePlay:
      return GameStaticStore::MakeKeyForRiduzIvuMode(key);
    case GameMode::FreePlayShottingGame:
      return GameStaticStore::MakeKeyForShottingGameMode(key);
    case GameMode::CharacterTest:
      // The empty character id leaves two dashes in a row, as in "ctest--s1".
      return GameStaticStore::MakeKeyForCharacterTestMode(key, "");
    case GameMode::TwoMarlix:
      return GameStaticStore::MakeKeyForTwoMarlixMode(key);
    default:
      // Modes without a text of their own share the plain key, so an unlock stored under
      // "unlock_song_s1" counts for each of them.
      return std::string(key);
  }
}

std::string PlayerDataStore::MakeModePrefixedKey(GameMode mode, std::string_view key) {
  switch (mode) {
    case GameMode::RiduzIvuFreePlay:
    case GameMode::TwoMarlix:
      // Both modes get the same text in front, so a value stored under this key is common to the
      // two. MakeModeKey, in contrast, tells them apart.
      return Key({GameStaticStore::PREFIX_TWO_MARLIX, key});
    case GameMode::FreePlayShottingGame:
      return Key({GameStaticStore::PREFIX_SHOTTING_GAME, key});
    case GameMode::CharacterTest:
      return Key({GameStaticStore::PREFIX_CHARACTER_TEST, key});
    case GameMode::StoryModeNoteUp:
      return Key({GameStaticStore::PREFIX_NOTE_UP, key});
    default:
      return std::string(key);
  }
}

namespace {

// The distinct week ids of the current song list, in order of first appearance; an empty id is a week too.
std::vector<std::string> CurrentWeekIds() {
  // A linear search over a vector keeps the song list's order, which a set would lose: songs of
  // weeks w1, w2, w1 give w1, w2.
  std::vector<std::string> weekIds;
  for (const CurrentLevelKeys::SongKeys& song : CurrentLevelKeys::Songs())
    if (std::find(weekIds.begin(), weekIds.end(), song.weekId) == weekIds.end())
      weekIds.push_back(song.weekId);
  return weekIds;
}

// The mode text goes in front of the whole event and week part: event "ev1" and week "w1" in
// StoryModeNoteUp give "note-upev1week-w1".
std::string EventWeekKey(GameMode mode, std::string_view weekId) {
  return PlayerDataStore::MakeModePrefixedKey(mode, Key({CurrentEventId(), "week-", weekId}));
}

}  // namespace

// A coroutine that builds one entry for each step of the walk, so nothing is read until the caller
// iterates. A mode yields 1 story entry, 3 per song and 3 per distinct week: two songs of one week
// make 1 + 6 + 3 = 10. With no songs the story entries and the coins remain.
LazySequence<BackupData> PlayerDataStore::GetBackupData() {
  for (const engine::EnumEntry& entry : engine::EnumTableOf<GameMode>()) {
    const GameMode mode = static_cast<GameMode>(entry.value);
    co_yield IntegerEntry(MakeModePrefixedKey(mode, CurrentEventId() + std::string(kModeStory)));
    for (const CurrentLevelKeys::SongKeys& song : CurrentLevelKeys::Songs()) {
      co_yield IntegerEntry(SongKey(kUnlockSongPrefix, mode, song.id));
      // Modes that MakeModePrefixedKey gives the same text yield the same key again. Repeats are
      // not filtered out, so whoever walks the sequence must cope with a key seen before.
      co_yield IntegerEntry(MakeModePrefixedKey(mode, CurrentEventId() + song.id));
      co_yield IntegerEntry(SongKey(kHighScorePrefix, mode, song.id));
    }
    for (const std::string& weekId : CurrentWeekIds()) {
      co_yield IntegerEntry(EventWeekKey(mode, weekId));
      co_yield IntegerEntry(WeekKey("WeekUnlock-", weekId, mode));
      co_yield IntegerEntry(WeekKey("WeekComplete-", weekId, mode));
    }
  }
  // Yielded once, outside the mode loop, because the balance is shared by the modes.
  co_yield IntegerEntry(kCoinKey);
}

// --- Settings, counters and caches ---

int PlayerDataStore::GetGamesPlayed() {
  return PlayerPrefs::GetInt("number_time_play_game", 0);
}
void PlayerDataStore::SetGamesPlayed(int count) {
  SetAndSave("number_time_play_game", count);
}
// Goes through the saving setter, so every count is flushed as it happens.
void PlayerDataStore::IncrementGamesPlayed() {
  SetGamesPlayed(GetGamesPlayed() + 1);
}

int PlayerDataStore::GetSongsPlayed() {
  return PlayerPrefs::GetInt("number_time_play_song", 0);
}
void PlayerDataStore::SetSongsPlayed(int count) {
  SetAndSave("number_time_play_song", count);
}
void PlayerDataStore::IncrementSongsPlayed() {
  SetSongsPlayed(GetSongsPlayed() + 1);
}

int PlayerDataStore::GetAdAccumulateRewardCount() {
  return PlayerPrefs::GetInt("NumberAdAccumulateReward", 0);
}
void PlayerDataStore::SetAdAccumulateRewardCount(int count) {
  PlayerPrefs::SetInt("NumberAdAccumulateReward", count);
}
int PlayerDataStore::GetAdAccumulateRewardsReceived() {
  return PlayerPrefs::GetInt("NumberTimeReceiveAdAccumulateReward", 0);
}
void PlayerDataStore::SetAdAccumulateRewardsReceived(int count) {
  PlayerPrefs::SetInt("NumberTimeReceiveAdAccumulateReward", count);
}
// The store does not reset this count when the day changes; it stays until SetCoinAdsToday writes
// a new value.
int PlayerDataStore::GetCoinAdsToday() {
  return PlayerPrefs::GetInt("NumTimeGetMoreCoinByAdsInDay", 0);
}
void PlayerDataStore::SetCoinAdsToday(int count) {
  PlayerPrefs::SetInt("NumTimeGetMoreCoinByAdsInDay", count);
}

engine::DateTime PlayerDataStore::GetLastTimeGetMoreCoin() {
  // The date getters and setters here pair StoredDate::Parse with StoredDate::ToText. Changing one
  // side alone would leave dates that are already stored unreadable or misread.
  return StoredDate::Parse(PlayerPrefs::GetString("lastTimeGetMoreCoin"));
}
void PlayerDataStore::SetLastTimeGetMoreCoin(engine::DateTime date) {
  PlayerPrefs::SetString("lastTimeGetMoreCoin", StoredDate::ToText(date));
}
engine::DateTime PlayerDataStore::GetLastLoginTime() {
  return StoredDate::Parse(PlayerPrefs::GetString("last-time-login"));
}
void PlayerDataStore::SetLastLoginTime(engine::DateTime date) {
  PlayerPrefs::SetString("last-time-login", StoredDate::ToText(date));
}
engine::DateTime PlayerDataStore::GetLastLoginAdAccumulate() {
  return StoredDate::Parse(PlayerPrefs::GetString("LastTimeLoginAdAccumulate"));
}
void PlayerDataStore::SetLastLoginAdAccumulate(engine::DateTime date) {
  PlayerPrefs::SetString("LastTimeLoginAdAccumulate", StoredDate::ToText(date));
}

int PlayerDataStore::GetLoginDay(std::string_view loginBonusId) {
  return PlayerPrefs::GetInt(Key({"login-day-", loginBonusId}), 0);
}
void PlayerDataStore::SetLoginDay(std::string_view loginBonusId, int day) {
  PlayerPrefs::SetInt(Key({"login-day-", loginBonusId}), day);
}

namespace {

// One flag per bonus and day: bonus "spring", day 3 gives "login-bonus-claimed-reward-spring-3". A
// bonus that runs again under the same id finds its old claims still set.
std::string LoginBonusClaimedKey(std::string_view loginBonusId, int day) {
  return Key({"login-bonus-claimed-reward-", loginBonusId, "-", std::to_string(day)});
}

}  // namespace

bool PlayerDataStore::IsLoginBonusClaimed(std::string_view loginBonusId, int day) {
  return Flag(LoginBonusClaimedKey(loginBonusId, day));
}
void PlayerDataStore::SetLoginBonusClaimed(std::string_view loginBonusId, int day, int value) {
  PlayerPrefs::SetInt(LoginBonusClaimedKey(loginBonusId, day), value);
}

bool PlayerDataStore::IsGachaShown(std::string_view gachaId) {
  return Flag(Key({"show_gacha_", gachaId}));
}
void PlayerDataStore::SetGachaShown(std::string_view gachaId, int value) {
  PlayerPrefs::SetInt(Key({"show_gacha_", gachaId}), value);
}
int PlayerDataStore::GetGachaItemCount(std::string_view itemId) {
  return PlayerPrefs::GetInt(Key({"gachaItem_", itemId}), 0);
}
void PlayerDataStore::SetGachaItemCount(std::string_view itemId, int count) {
  PlayerPrefs::SetInt(Key({"gachaItem_", itemId}), count);
}
void PlayerDataStore::AddGachaItemCount(std::string_view itemId, int amount) {
  // A negative amount takes items away, and there is no floor at zero: 2 items and an amount of -5
  // store -3.
  SetGachaItemCount(itemId, SaturatedSum(GetGachaItemCount(itemId), amount));
}

int PlayerDataStore::GetBoostItemCount(BoostItemType type) {
  return PlayerPrefs::GetInt(Key({"num_", engine::EnumToName(type)}), 0);
}
void PlayerDataStore::SetBoostItemCount(BoostItemType type, int count) {
  SetAndSave(Key({"num_", engine::EnumToName(type)}), count);
}
void PlayerDataStore::AddBoostItemCount(BoostItemType type, int amount) {
  // Uses the saving setter, unlike the gacha count, so the new number is flushed at once.
  SetBoostItemCount(type, SaturatedSum(GetBoostItemCount(type), amount));
}

int PlayerDataStore::GetRepeatMusicType() {
  return PlayerPrefs::GetInt("PlayRepeatMusicType", 2);
}
void PlayerDataStore::SetRepeatMusicType(int type) {
  PlayerPrefs::SetInt("PlayRepeatMusicType", type);
}
bool PlayerDataStore::IsPlayRandomMusic() {
  return Flag("IsPlayRandomMusic");
}
void PlayerDataStore::SetPlayRandomMusic(int value) {
  PlayerPrefs::SetInt("IsPlayRandomMusic", value);
}

int PlayerDataStore::GetNoteColorSlot(std::string_view themeId) {
  return PlayerPrefs::GetInt(Key({"NOTE-Color-Slot-", themeId}), 0);
}
void PlayerDataStore::SetNoteColorSlot(std::string_view themeId, int slot) {
  PlayerPrefs::SetInt(Key({"NOTE-Color-Slot-", themeId}), slot);
}

namespace {

// A restore can write any value under a colour key: one that is no finite float reads as unset.
float NoteColourPart(const std::string& key) {
  // NaN as the default sends an absent key down the same path as a stored value that is not
  // finite. Finite values pass unchanged, even those below 0 or above 1.
  const float value = PlayerPrefs::GetFloat(key, std::numeric_limits<float>::quiet_NaN());
  if (std::isfinite(value)) return value;
  // An absent key is the normal case for a colour never edited, so only a key that exists is
  // logged.
  if (PlayerPrefs::HasKey(key)) engine::Log::Error("Note colour " + key + " is no number; drawn as 1");
  return 1.0f;
}

}  // namespace

engine::Color PlayerDataStore::GetNoteColor(std::string_view colorId, int slot) {
  // With colour "neon_2" and stored slot 1 for theme "neon", slot -1 ends up reading
  // "NOTE-Color-R-neon_2_1" and its G and B partners. With no stored slot it falls to slot 0 and
  // the keys without a suffix.
  if (slot == -1) slot = GetNoteColorSlot(ThemeIdOf(colorId));
  const std::string suffix = SlotSuffix(slot);
  const std::array<std::string, 3> keys = GetNoteColorKeys(colorId);
  return engine::Color(NoteColourPart(keys[0] + suffix), NoteColourPart(keys[1] + suffix),
                       NoteColourPart(keys[2] + suffix), 1.0f);
}

// Needs an actual slot number: -1 is not looked up here as it is in GetNoteColor.
void PlayerDataStore::SetNoteColor(std::string_view colorId, engine::Color color, int slot) {
  const std::string suffix = SlotSuffix(slot);
  const std::array<std::string, 3> keys = GetNoteColorKeys(colorId);
  PlayerPrefs::SetFloat(keys[0] + suffix, color.r);
  PlayerPrefs::SetFloat(keys[1] + suffix, color.g);
  PlayerPrefs::SetFloat(keys[2] + suffix, color.b);
}

// The order red, green, blue is fixed, as the reader and the writer above pick channels by index.
// The slot suffix is not included; callers append it.
std::array<std::string, 3> PlayerDataStore::GetNoteColorKeys(std::string_view colorId) {
  return {Key({"NOTE-Color-R-", colorId}), Key({"NOTE-Color-G-", colorId}), Key({"NOTE-Color-B-", colorId})};
}

std::vector<std::string> PlayerDataStore::GetRecordedList(std::string_view listKey) {
  const std::string text = PlayerPrefs::GetString(Key({"ListRecorded_", listKey}));
  // Answered before the split because splitting keeps empty pieces, and an empty text should give
  // no items at all.
  if (text.empty()) return {};
  return engine::Strings::Split(text, ",");
}

// Items must not contain a comma, since GetRecordedList would read such an item back as two.
void PlayerDataStore::SetRecordedList(std::string_view listKey, const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) {
    if (item.empty()) continue;
    // The separator goes in only once some text is there, so skipped items leave no stray commas:
    // "a", "" and "b" are stored as "a,b". A list of empty items alone stores an empty text, which
    // reads back as an empty list.
    if (!text.empty()) text += ',';
    text += item;
  }
  PlayerPrefs::SetString(Key({"ListRecorded_", listKey}), text);
}

std::string PlayerDataStore::GetLastTimeShowRate() {
  return PlayerPrefs::GetString("last_time_show_rate_game");
}
void PlayerDataStore::SetLastTimeShowRate(std::string_view text) {
  PlayerPrefs::SetString("last_time_show_rate_game", text);
}
std::string PlayerDataStore::GetLastTimeOutGame() {
  return PlayerPrefs::GetString("last_time_out_game");
}
void PlayerDataStore::SetLastTimeOutGame(std::string_view text) {
  PlayerPrefs::SetString("last_time_out_game", text);
}

std::string PlayerDataStore::GetSongDataUrlDownloaded() {
  return PlayerPrefs::GetString("SongDataUrlDownloaded");
}
void PlayerDataStore::SetSongDataUrlDownloaded(std::string_view url) {
  PlayerPrefs::SetString("SongDataUrlDownloaded", url);
}
std::string PlayerDataStore::GetSongDataAdsUrlDownloaded() {
  return PlayerPrefs::GetString("SongDataAdsUrlDownloaded");
}
void PlayerDataStore::SetSongDataAdsUrlDownloaded(std::string_view url) {
  PlayerPrefs::SetString("SongDataAdsUrlDownloaded", url);
}
std::string PlayerDataStore::GetSongPPCache(std::string_view userKey) {
  return PlayerPrefs::GetString(Key({"ListSongPPCached_", userKey}));
}
void PlayerDataStore::SetSongPPCache(std::string_view userKey, std::string_view json) {
  PlayerPrefs::SetString(Key({"ListSongPPCached_", userKey}), json);
}
std::string PlayerDataStore::GetTotalPPCache() {
  // The ranking table's key is part of the name, so pointing the config at another table starts
  // with an empty cache and leaves the former one in place.
  return PlayerPrefs::GetString(Key({"ListTotalPPCached_", GameConfig::PP_RANKING_TABLE_KEY}));
}
void PlayerDataStore::SetTotalPPCache(std::string_view json) {
  PlayerPrefs::SetString(Key({"ListTotalPPCached_", GameConfig::PP_RANKING_TABLE_KEY}), json);
}
std::string PlayerDataStore::GetPlayerPPList() {
  return PlayerPrefs::GetString(Key({"listPlayerPP_", GameConfig::PP_RANKING_TABLE_KEY}));
}
void PlayerDataStore::SetPlayerPPList(std::string_view json) {
  PlayerPrefs::SetString(Key({"listPlayerPP_", GameConfig::PP_RANKING_TABLE_KEY}), json);
  PlayerPrefs::Save();
}
std::string PlayerDataStore::GetFavoriteSongsCloud() {
  // The three cloud values of the player are tied to the player info table in the same way:
  // another table key makes them read as absent.
  return PlayerPrefs::GetString(Key({"FavoriteSongCloud", GameConfig::PLAYER_INFO_TABLE_KEY}));
}
void PlayerDataStore::SetFavoriteSongsCloud(std::string_view text) {
  PlayerPrefs::SetString(Key({"FavoriteSongCloud", GameConfig::PLAYER_INFO_TABLE_KEY}), text);
}
int PlayerDataStore::GetTotalPPAllTimeCloud() {
  return PlayerPrefs::GetInt(Key({"ToTalPPAllTimeCloud", GameConfig::PLAYER_INFO_TABLE_KEY}), 0);
}
void PlayerDataStore::SetTotalPPAllTimeCloud(int value) {
  PlayerPrefs::SetInt(Key({"ToTalPPAllTimeCloud", GameConfig::PLAYER_INFO_TABLE_KEY}), value);
}
int PlayerDataStore::GetMaxPPOfSongCloud() {
  return PlayerPrefs::GetInt(Key({"MaxPPOfSongCloud", GameConfig::PLAYER_INFO_TABLE_KEY}), 0);
}
void PlayerDataStore::SetMaxPPOfSongCloud(int value) {
  PlayerPrefs::SetInt(Key({"MaxPPOfSongCloud", GameConfig::PLAYER_INFO_TABLE_KEY}), value);
}

bool PlayerDataStore::IsStatisticsFromPPInfo() {
  return Flag("IsGetDataPlayerStatisticsFromPPInfo");
}
void PlayerDataStore::SetStatisticsFromPPInfo(int value) {
  PlayerPrefs::SetInt("IsGetDataPlayerStatisticsFromPPInfo", value);
}
bool PlayerDataStore::IsHighScoreConverted() {
  return Flag("IsConvertHighScoreOldToNew");
}
void PlayerDataStore::SetHighScoreConverted(int value) {
  PlayerPrefs::SetInt("IsConvertHighScoreOldToNew", value);
}
bool PlayerDataStore::IsLatencyDialogShown() {
  return Flag("is-show-dialog-adjust-latency-audio");
}
void PlayerDataStore::SetLatencyDialogShown(int value) {
  PlayerPrefs::SetInt("is-show-dialog-adjust-latency-audio", value);
}
std::string PlayerDataStore::GetCountryCode() {
  return PlayerPrefs::GetString("country_code");
}

// Reads the preferences on every call, so after SetCurrentGunId it gives the new id while
// CurrentGunId still gives the one of this run.
std::string PlayerDataStore::LoadCurrentGunId() {
  return PlayerPrefs::GetString("current_gun_id", GameConfig::DEFAULT_GUN_ID);
}
void PlayerDataStore::SetCurrentGunId(std::string_view gunId) {
  (void)CurrentGunId();  // the run's gun is the one stored before any change
  // Must follow the load above. If the write came first, the first use of CurrentGunId would pick
  // up the new id within the same run.
  PlayerPrefs::SetString("current_gun_id", gunId);
}

bool PlayerDataStore::IsSameAppVersion() {
  constexpr std::string_view kKey = "LogCurrentEngineVersion";
  const std::string& current = engine::Application::Version();
  if (PlayerPrefs::GetString(kKey) == current) return true;
  // Stored during the check itself, so a changed version is reported by one call only and the next
  // call answers true. A caller that needs the answer in several places has to keep it.
  PlayerPrefs::SetString(kKey, current);
  return false;
}

bool PlayerDataStore::IsRemoteConfigEnabled() {
  return true;
}
bool PlayerDataStore::IsCharacterCloudUrlRemoteEnabled() {
  return true;
}
bool PlayerDataStore::IsLoadSongDataRemoteEnabled() {
  return true;
}
void PlayerDataStore::SetRemoteConfigEnabled(int value) {
  PlayerPrefs::SetInt("is_enable_remote_config", value);
}
void PlayerDataStore::SetCharacterCloudUrlRemoteEnabled(int value) {
  PlayerPrefs::SetInt("IsEnableRemoteConfig_CHARACTER_CLOUD_URL", value);
}
void PlayerDataStore::SetLoadSongDataRemoteEnabled(int value) {
  PlayerPrefs::SetInt("IsEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA", value);
}
std::string PlayerDataStore::GetDebugSongDataUrl() {
  return {};
}
std::string PlayerDataStore::GetDebugSongDataBackupUrl() {
  return {};
}
void PlayerDataStore::SetDebugSongDataUrl(std::string_view url) {
  PlayerPrefs::SetString("DEBUG_SONGDATAURL", url);
}

int64_t PlayerDataStore::GetDebugOffsetTime() {
  const std::string text = PlayerPrefs::GetString(kDebugOffsetTimeKey);
  if (text.empty()) return 0;
  // Parsed with the invariant culture so the device's language cannot change how sign and digits
  // are read. As an example, "36000000000" ticks of 100 ns are one hour.
  if (auto ticks = engine::NumberParse::TryParseInt64(text, engine::CultureInfo::Invariant())) return *ticks;
  engine::Log::Warning("Ignoring the stored debug time offset " + engine::Strings::QuoteForMessage(text) +
                       ": not a tick count");
  return 0;
}

// Takes any text without checking it; a bad value shows up only when GetDebugOffsetTime parses it.
// An empty text clears the offset.
void PlayerDataStore::SetDebugOffsetTime(std::string_view ticks) {
  PlayerPrefs::SetString(kDebugOffsetTimeKey, ticks);
}

}  // namespace tapline
