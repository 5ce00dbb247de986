/*
 * Keeps the count of watched ads per mode and song in the player data store and unlocks the song
 * when the count reaches its goal. A claim travels as one text: ClaimArgument packs it, and
 * GrantClaim takes it apart and hands the parts to CountWatchedAd.
 */
#include "game/progression/song_ad_unlock.h"

#include <charconv>
#include <optional>

#include "engine/core/enum_names.h"
#include "game/core/game_static_store.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

// "<mode name>|<ads to unlock>|<song id>"; the id goes last, so it may hold any character.
constexpr char kSeparator = '|';

}  // namespace

int SongAdUnlock::CountWatchedAd(GameMode mode, std::string_view songId, int adsToUnlock) {
  const int watched = PlayerDataStore::GetSongAdsWatched(mode, songId) + 1;
  PlayerDataStore::SetSongAdsWatched(mode, songId, watched);
  // With a goal of 3 and 2 ads stored, this ad makes 3, 0 are left and the song unlocks.
  const int left = adsToUnlock - watched;
  if (left <= 0) {
    PlayerDataStore::SetSongUnlocked(mode, songId, 1);
    GameStaticStore::setLastSongsUnlock(songId);
    GameStaticStore::countTotalNumberSongUnlock();
  }
  return left;
}

std::string SongAdUnlock::ClaimArgument(GameMode mode, std::string_view songId, int adsToUnlock) {
  return engine::EnumToName(mode) + kSeparator + std::to_string(adsToUnlock) + kSeparator +
         std::string(songId);
}

bool SongAdUnlock::GrantClaim(const std::string& argument) {
  const size_t first = argument.find(kSeparator);
  const size_t second = first == std::string::npos ? first : argument.find(kSeparator, first + 1);
  // In "M|3|a|b" the separators used are at 1 and 3, so the id is "a|b"; an empty id is refused.
  if (second == std::string::npos || second + 1 == argument.size()) return false;
  const std::optional<GameMode> mode =
      engine::TryEnumFromName<GameMode>(std::string_view(argument).substr(0, first), false);
  int adsToUnlock = 0;
  const char* countEnd = argument.data() + second;
  const auto [end, error] = std::from_chars(argument.data() + first + 1, countEnd, adsToUnlock);
  // The count must fill its whole piece: "3x" stops short of countEnd and an empty piece is an
  // error. Checking everything before counting leaves the store untouched on refusal.
  if (!mode || error != std::errc() || end != countEnd || adsToUnlock < 0) return false;
  CountWatchedAd(*mode, std::string_view(argument).substr(second + 1), adsToUnlock);
  return true;
}

}  // namespace tapline
