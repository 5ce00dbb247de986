#include "game/progression/ad_claims.h"

#include <charconv>
#include <optional>
#include <utility>

#include "engine/core/enum_names.h"
#include "game/catalogue/song.h"
#include "game/storage/challenge_storage.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"

namespace tapline {
namespace {

// Two parts as "<first>|<second>": the first holds no separator, the second may hold any character.
constexpr char kSeparator = '|';

std::string Pair(std::string_view first, std::string_view second) {
  return std::string(first) + kSeparator + std::string(second);
}

std::optional<std::pair<std::string_view, std::string_view>> ReadPair(std::string_view argument) {
  const size_t at = argument.find(kSeparator);
  if (at == std::string_view::npos || at == 0 || at + 1 == argument.size()) return std::nullopt;
  return std::pair{argument.substr(0, at), argument.substr(at + 1)};
}

std::optional<int> ReadAmount(std::string_view text) {
  int amount = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
  if (error != std::errc() || end != text.data() + text.size() || amount < 0) return std::nullopt;
  return amount;
}

// A pair whose first part names a game mode.
std::optional<std::pair<GameMode, std::string_view>> ReadModePair(std::string_view argument) {
  const auto pair = ReadPair(argument);
  const std::optional<GameMode> mode =
      pair ? engine::TryEnumFromName<GameMode>(pair->first, false) : std::nullopt;
  if (!mode) return std::nullopt;
  return std::pair{*mode, pair->second};
}

}  // namespace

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
                                          {kSwapCharacter, GrantSwapCharacter}};
  return kinds;
}

std::string AdClaims::Coins(int amount) {
  return std::to_string(amount);
}

bool AdClaims::GrantCoins(const std::string& argument) {
  const std::optional<int> amount = ReadAmount(argument);
  if (!amount) return false;
  PlayerDataStore::AddCoins(*amount);
  return true;
}

bool AdClaims::GrantCoinsOfTheDay(const std::string& argument) {
  const std::optional<int> amount = ReadAmount(argument);
  if (!amount) return false;
  PlayerDataStore::AddCoins(*amount);
  PlayerDataStore::SetCoinAdsToday(PlayerDataStore::GetCoinAdsToday() + 1);
  return true;
}

std::string AdClaims::Character(std::string_view slot, std::string_view itemId) {
  return Pair(slot, itemId);
}

bool AdClaims::GrantCharacter(const std::string& argument) {
  const auto pair = ReadPair(argument);
  if (!pair) return false;
  PlayerDataStore::SetCharacterUnlocked(pair->first, pair->second, 1);
  return true;
}

std::string AdClaims::TestCharacter(std::string_view characterId, std::string_view firstSongId) {
  return Pair(characterId, firstSongId);
}

bool AdClaims::GrantTestCharacter(const std::string& argument) {
  const auto pair = ReadPair(argument);
  if (!pair) return false;
  PlayerDataStore::SetCharacterTestSongUnlocked(pair->second, pair->first, 1);
  PlayerDataStore::SetCharUnlocked(pair->first, 1);
  return true;
}

std::string AdClaims::BoostItem(BoostItemType type) {
  return engine::EnumToName(type);
}

bool AdClaims::GrantBoostItem(const std::string& argument) {
  const std::optional<BoostItemType> type = engine::TryEnumFromName<BoostItemType>(argument, false);
  if (!type) return false;
  PlayerDataStore::AddBoostItemCount(*type, 1);
  return true;
}

std::string AdClaims::Week(GameMode mode, std::string_view weekId) {
  return Pair(engine::EnumToName(mode), weekId);
}

bool AdClaims::GrantWeek(const std::string& argument) {
  const auto pair = ReadModePair(argument);
  if (!pair) return false;
  PlayerDataStore::SetWeekUnlocked(pair->first, pair->second, 1);
  return true;
}

std::string AdClaims::ChallengeStep(std::string_view challengeId, std::string_view stepId) {
  return Pair(challengeId, stepId);
}

bool AdClaims::GrantChallengeStep(const std::string& argument) {
  const auto pair = ReadPair(argument);
  if (!pair) return false;
  // As a step passed by an ad marks itself.
  IChallengeStorage& storage = StorageRegistry::Instance().Challenges();
  storage.SetPassed(pair->first, pair->second);
  storage.SetPassedByAds(pair->first, pair->second);
  return true;
}

std::string AdClaims::SongOptions(GameMode mode, std::string_view songId) {
  return Pair(engine::EnumToName(mode), songId);
}

bool AdClaims::GrantSongOptions(const std::string& argument) {
  const auto pair = ReadModePair(argument);
  if (!pair) return false;
  const auto [mode, songId] = *pair;
  // The count's write saves, so the options' flag goes first and both reach the file together.
  PlayerDataStore::SetSongOptionUnlocked(mode, songId, 1);
  PlayerDataStore::SetSongAdsWatched(mode, songId, PlayerDataStore::GetSongAdsWatched(mode, songId) + 1);
  return true;
}

std::string AdClaims::NoteUp(GameMode mode, std::string_view songId) {
  return Pair(engine::EnumToName(mode), songId);
}

bool AdClaims::GrantNoteUp(const std::string& argument) {
  const auto pair = ReadModePair(argument);
  if (!pair) return false;
  Song song;
  song.id = std::string(pair->second);
  song.UnlockNoteUp(pair->first);
  return true;
}

bool AdClaims::GrantSwapCharacter(const std::string& argument) {
  if (argument.empty()) return false;
  Song song;
  song.id = argument;
  song.UnlockSwapCharacter();
  return true;
}

}  // namespace tapline
