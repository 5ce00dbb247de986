/*
 * Describes the reward of a watched ad as a name and a text argument, and later turns that pair
 * back into the reward. The makers at the end write the argument, Grant finds the name in the
 * table of Kinds, and the grant function listed there reads the argument and changes the player's
 * stored data. Each grant function reads its argument before it changes anything, so a refused
 * claim leaves no half-made grant. A maker and its grant function must therefore agree on the
 * name, the order of the parts and which part may be empty.
 */
#include "game/progression/ad_claims.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "game/catalogue/song.h"
#include "game/storage/challenge_storage.h"
#include "game/storage/paid_downloads.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"

namespace tapline {
namespace {

// Each name is used twice, by the maker of the claim and by its row in Kinds. A new kind needs a
// constant, a grant function, a row and a maker.
constexpr const char* kCoins = "ad_coins";
constexpr const char* kCoinsOfTheDay = "ad_coins_of_the_day";
constexpr const char* kCharacter = "ad_character";
constexpr const char* kTestCharacter = "ad_test_character";
constexpr const char* kBoostItem = "ad_boost_item";
constexpr const char* kWeek = "ad_week";
constexpr const char* kChallengeStep = "ad_challenge_step";
constexpr const char* kSongOptions = "ad_song_options";
constexpr const char* kNoteUp = "ad_note_up";
constexpr const char* kSwapCharacter = "ad_swap_character";
constexpr const char* kTriedGun = "ad_tried_gun";
constexpr const char* kSongDownload = "ad_song_download";
constexpr const char* kThisRunOnly = "ad_this_run_only";

// Two parts as "<first>|<second>": the first holds no separator, the second may hold any character.
constexpr char kSeparator = '|';

std::string Pair(std::string_view first, std::string_view second) {
  return std::string(first) + kSeparator + std::string(second);
}

// Which part of a pair may be missing; the separator is needed in every case.
enum class MayBeEmpty { Neither, First, Second };

// Splits at the first separator, so "a|b|c" gives "a" and "b|c". The views point into the argument
// and must not outlive it.
std::optional<std::pair<std::string_view, std::string_view>> ReadPair(
    std::string_view argument, MayBeEmpty empty = MayBeEmpty::Neither) {
  const size_t at = argument.find(kSeparator);
  // "|hero" passes only with First and "hero|" only with Second. A lone "|" fails in every case,
  // as at most one part may be empty.
  if (at == std::string_view::npos || (empty != MayBeEmpty::First && at == 0) ||
      (empty != MayBeEmpty::Second && at + 1 == argument.size()))
    return std::nullopt;
  return std::pair{argument.substr(0, at), argument.substr(at + 1)};
}

// Takes "0" and "12", but not an empty text, "12x", "-1" or a number too large for int.
std::optional<int> ReadAmount(std::string_view text) {
  int amount = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
  if (error != std::errc() || end != text.data() + text.size() || amount < 0) return std::nullopt;
  return amount;
}

// A pair whose first part names a game mode.
std::optional<std::pair<GameMode, std::string_view>> ReadModePair(std::string_view argument) {
  const auto pair = ReadPair(argument);
  // The mode is looked up only when the text split, so a missing separator and an unknown mode
  // name both end as nullopt.
  const std::optional<GameMode> mode =
      pair ? engine::TryEnumFromName<GameMode>(pair->first, false) : std::nullopt;
  if (!mode) return std::nullopt;
  return std::pair{*mode, pair->second};
}

std::string ModePair(GameMode mode, std::string_view id) {
  return Pair(engine::EnumToName(mode), id);
}

bool GrantCoins(const std::string& argument) {
  const std::optional<int> amount = ReadAmount(argument);
  if (!amount) return false;
  PlayerDataStore::AddCoins(*amount);
  return true;
}

bool GrantCoinsOfTheDay(const std::string& argument) {
  const std::optional<int> amount = ReadAmount(argument);
  if (!amount) return false;
  PlayerDataStore::AddCoins(*amount);
  // Counts one ad, whatever the amount. An unreadable amount has returned above and is not
  // counted.
  PlayerDataStore::SetCoinAdsToday(PlayerDataStore::GetCoinAdsToday() + 1);
  return true;
}

// The player's own list has an empty slot key.
bool GrantCharacter(const std::string& argument) {
  const auto pair = ReadPair(argument, MayBeEmpty::First);
  if (!pair) return false;
  // The slot comes first, as Character writes it.
  PlayerDataStore::SetCharacterUnlocked(pair->first, pair->second, 1);
  return true;
}

bool GrantTestCharacter(const std::string& argument) {
  const auto pair = ReadPair(argument, MayBeEmpty::Second);
  if (!pair) return false;
  // The claim holds the character first and the song second, while this setter takes the song
  // first. For "hero|" there is no song to unlock, and only the character is granted.
  if (!pair->second.empty()) PlayerDataStore::SetCharacterTestSongUnlocked(pair->second, pair->first, 1);
  PlayerDataStore::SetCharUnlocked(pair->first, 1);
  return true;
}

bool GrantBoostItem(const std::string& argument) {
  const std::optional<BoostItemType> type = engine::TryEnumFromName<BoostItemType>(argument, false);
  if (!type) return false;
  // The argument is the bare name of the item type, and each claim is worth one item.
  PlayerDataStore::AddBoostItemCount(*type, 1);
  return true;
}

bool GrantWeek(const std::string& argument) {
  const auto pair = ReadModePair(argument);
  if (!pair) return false;
  PlayerDataStore::SetWeekUnlocked(pair->first, pair->second, 1);
  return true;
}

bool GrantChallengeStep(const std::string& argument) {
  const auto pair = ReadPair(argument);
  if (!pair) return false;
  // As a step passed by an ad marks itself.
  IChallengeStorage& storage = StorageRegistry::Instance().Challenges();
  storage.SetPassed(pair->first, pair->second);
  storage.SetPassedByAds(pair->first, pair->second);
  return true;
}

bool GrantSongOptions(const std::string& argument) {
  const auto pair = ReadModePair(argument);
  if (!pair) return false;
  const auto [mode, songId] = *pair;
  PlayerDataStore::SetSongOptionUnlocked(mode, songId, 1);
  // Adds to the stored count, so granting the same claim twice counts two ads, while the unlock
  // above stays the same.
  PlayerDataStore::SetSongAdsWatched(mode, songId, PlayerDataStore::GetSongAdsWatched(mode, songId) + 1);
  return true;
}

bool GrantNoteUp(const std::string& argument) {
  const auto pair = ReadModePair(argument);
  if (!pair) return false;
  // A Song with only its id filled in is enough to reach the unlocking that Song itself provides.
  Song song;
  song.id = std::string(pair->second);
  song.UnlockNoteUp(pair->first);
  return true;
}

bool GrantSwapCharacter(const std::string& argument) {
  if (argument.empty()) return false;
  Song song;
  song.id = argument;
  song.UnlockSwapCharacter();
  return true;
}

bool GrantTriedGun(const std::string& argument) {
  if (argument.empty()) return false;
  // Both are set: the value that CurrentGunId gives access to, and the one passed to the setter.
  PlayerDataStore::CurrentGunId() = argument;
  PlayerDataStore::SetCurrentGunId(argument);
  return true;
}

bool GrantSongDownload(const std::string& argument) {
  if (argument.empty()) return false;
  PaidDownloads::MarkPaid(argument);
  return true;
}

// Returns true so that Grant takes the claim as settled instead of logging it as unreadable.
bool SettleThisRunOnly(const std::string& argument) {
  engine::Log::Info("ads: " + argument + " lasted only while the game ran; nothing to grant");
  return true;
}

}  // namespace

// The table is built at the first call and shared by all later ones. Its names must differ,
// because Grant takes the first row that matches.
const std::vector<AdClaims::Kind>& AdClaims::Kinds() {
  static const std::vector<Kind> kinds = {{kCoins, GrantCoins},
                                          {kCoinsOfTheDay, GrantCoinsOfTheDay},
                                          {kCharacter, GrantCharacter},
                                          {kTestCharacter, GrantTestCharacter},
                                          {kBoostItem, GrantBoostItem},
                                          {kWeek, GrantWeek},
                                          {kChallengeStep, GrantChallengeStep},
                                          {kSongOptions, GrantSongOptions},
                                          {kNoteUp, GrantNoteUp},
                                          {kSwapCharacter, GrantSwapCharacter},
                                          {kTriedGun, GrantTriedGun},
                                          {kSongDownload, GrantSongDownload},
                                          {kThisRunOnly, SettleThisRunOnly}};
  return kinds;
}

// True means the grant function accepted the argument. False covers both an unknown name and an
// argument that does not read, and the log tells them apart.
bool AdClaims::Grant(const RewardClaim& claim) {
  const std::vector<Kind>& kinds = Kinds();
  const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                 [&claim](const Kind& each) { return claim.name == each.name; });
  if (kind == kinds.end()) {
    engine::Log::Error("ads: no kind of claim is named " + claim.name);
    return false;
  }
  if (kind->grant(claim.argument)) return true;
  engine::Log::Error("ads: the claim " + claim.name + " does not read: " + claim.argument);
  return false;
}

// The amount must not be negative, or GrantCoins will refuse the claim.
RewardClaim AdClaims::Coins(int amount) {
  return {kCoins, std::to_string(amount)};
}

RewardClaim AdClaims::CoinsOfTheDay(int amount) {
  return {kCoinsOfTheDay, std::to_string(amount)};
}

// The slot may be empty but must hold no separator: slot "a|b" with item "c" would be read back as
// slot "a" and item "b|c".
RewardClaim AdClaims::Character(std::string_view slot, std::string_view itemId) {
  return {kCharacter, Pair(slot, itemId)};
}

// An empty firstSongId is allowed and gives an argument such as "hero|".
RewardClaim AdClaims::TestCharacter(std::string_view characterId, std::string_view firstSongId) {
  return {kTestCharacter, Pair(characterId, firstSongId)};
}

RewardClaim AdClaims::BoostItem(BoostItemType type) {
  return {kBoostItem, engine::EnumToName(type)};
}

// The week must not be empty: ReadModePair accepts neither part missing.
RewardClaim AdClaims::Week(GameMode mode, std::string_view weekId) {
  return {kWeek, ModePair(mode, weekId)};
}

// Both ids are needed, and only stepId may contain the separator.
RewardClaim AdClaims::ChallengeStep(std::string_view challengeId, std::string_view stepId) {
  return {kChallengeStep, Pair(challengeId, stepId)};
}

RewardClaim AdClaims::SongOptions(GameMode mode, std::string_view songId) {
  return {kSongOptions, ModePair(mode, songId)};
}

RewardClaim AdClaims::NoteUp(GameMode mode, std::string_view songId) {
  return {kNoteUp, ModePair(mode, songId)};
}

// The id is the whole argument, so it may hold any character, but an empty one is refused when
// granted.
RewardClaim AdClaims::SwapCharacter(std::string_view songId) {
  return {kSwapCharacter, std::string(songId)};
}

RewardClaim AdClaims::TriedGun(std::string_view gunId) {
  return {kTriedGun, std::string(gunId)};
}

RewardClaim AdClaims::SongDownload(std::string_view songId) {
  return {kSongDownload, std::string(songId)};
}

// The text serves only the log line written when the claim is settled.
RewardClaim AdClaims::ThisRunOnly(std::string_view what) {
  return {kThisRunOnly, std::string(what)};
}

}  // namespace tapline
