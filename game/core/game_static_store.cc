/*
 * Builds the song keys of special modes and keeps the unlock count, recent unlocks, stars and the
 * ad flag in the preferences. Nothing is cached: each read goes to PlayerPrefs, and both writers
 * save before returning.
 */
#include "game/core/game_static_store.h"

#include <algorithm>

#include "engine/prefs/player_prefs.h"
#include "engine/text/strings.h"
#include "game/core/game_config.h"

namespace tapline {
namespace {

// Storage format: renaming a key leaves values saved under the old name unread.
constexpr std::string_view kTotalNumberSongUnlockKey = "total_number_song_unlock";
constexpr std::string_view kLastSongsUnlockKey = "last_songs_unlock";
constexpr std::string_view kHighScoreStarPrefix = "high_score_star_";
constexpr std::string_view kRemoveAdsKey = "remove_ads";

std::string Join(std::string_view a, std::string_view b, std::string_view c = {}, std::string_view d = {}) {
  std::string out;
  out.reserve(a.size() + b.size() + c.size() + d.size());
  return out.append(a).append(b).append(c).append(d);
}

}  // namespace

std::string GameStaticStore::MakeKeyForRiduzIvuMode(std::string_view key) {
  return Join(PREFIX_TWO_MARLIX, key);
}

std::string GameStaticStore::MakeKeyForShottingGameMode(std::string_view key) {
  return Join(PREFIX_SHOTTING_GAME, key);
}

// Key "abc" with character "vex" gives "ctest-vex-abc".
std::string GameStaticStore::MakeKeyForCharacterTestMode(std::string_view key, std::string_view characterId) {
  return Join(PREFIX_CHARACTER_TEST, characterId, "-", key);
}

// The marker goes behind the key here, "abc" giving "abc-2marlix", while MakeKeyForRiduzIvuMode
// puts the same text in front, "-2marlixabc".
std::string GameStaticStore::MakeKeyForTwoMarlixMode(std::string_view key) {
  return Join(key, PREFIX_TWO_MARLIX);
}

int GameStaticStore::getTotalNumberSongUnlock() {
  return engine::PlayerPrefs::GetInt(kTotalNumberSongUnlockKey, 0);
}

void GameStaticStore::countTotalNumberSongUnlock() {
  engine::PlayerPrefs::SetInt(kTotalNumberSongUnlockKey, getTotalNumberSongUnlock() + 1);
  engine::PlayerPrefs::Save();
}

// The id is not looked for in the list, so unlocking it again lists it twice. With a limit of 3,
// "a,b,c" plus "d" stores "b,c,d".
void GameStaticStore::setLastSongsUnlock(std::string_view songId) {
  const std::vector<std::string> list = getListLastSongsUnlock();
  // Clamped before the cast: a negative limit would become a huge size_t and no entry would ever
  // be dropped.
  const size_t limit = static_cast<size_t>(std::max(GameConfig::NUMBER_SONG_LAST_UNLOCK, 0));
  // Once full, the oldest entry goes; a list of one entry is replaced outright.
  const size_t keepFrom = list.size() < limit ? 0 : list.size() >= 2 ? 1 : list.size();
  std::string text;
  for (size_t i = keepFrom; i < list.size(); ++i) text.append(list[i]).append(",");
  text.append(songId);
  engine::PlayerPrefs::SetString(kLastSongsUnlockKey, text);
  engine::PlayerPrefs::Save();
}

std::vector<std::string> GameStaticStore::getListLastSongsUnlock() {
  const std::string text = engine::PlayerPrefs::GetString(kLastSongsUnlockKey);
  // Nothing stored gives no entries, so setLastSongsUnlock writes the first id without a comma
  // before it.
  if (text.empty()) return {};
  return engine::Strings::Split(text, ",");
}

int GameStaticStore::getHighScoreStar(std::string_view songId) {
  return engine::PlayerPrefs::GetInt(Join(kHighScoreStarPrefix, songId), 0);
}

bool GameStaticStore::isRemoveAds() {
  return engine::PlayerPrefs::GetInt(kRemoveAdsKey, 0) > 0;
}

}  // namespace tapline
