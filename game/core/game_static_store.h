#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tapline {

// The static side of GameStatic (which inherits it): the builders of mode-specific song keys, a few
// song-progress preferences and the button-blink latch. They read and write only the preferences, so
// callers need no holder.
class GameStaticStore {
 public:
  static constexpr std::string_view PREFIX_TWO_MARLIX = "-2marlix";
  static constexpr std::string_view PREFIX_SHOTTING_GAME = "shotting-";
  static constexpr std::string_view PREFIX_CHARACTER_TEST = "ctest-";
  static constexpr std::string_view PREFIX_NOTE_UP = "note-up";

  // Set while a blinking button runs its click blink, so only one button blinks at a time.
  inline static bool IsButtonBlinking = false;

  static std::string MakeKeyForRiduzIvuMode(std::string_view key);
  static std::string MakeKeyForShottingGameMode(std::string_view key);
  static std::string MakeKeyForCharacterTestMode(std::string_view key, std::string_view characterId);
  static std::string MakeKeyForTwoMarlixMode(std::string_view key);

  static int getTotalNumberSongUnlock();
  // Stores the count plus one and saves.
  static void countTotalNumberSongUnlock();
  // Appends the id to the songs unlocked last, keeping the newest GameConfig::NUMBER_SONG_LAST_UNLOCK
  // (at least one), and saves.
  static void setLastSongsUnlock(std::string_view songId);
  // The stored list split at every ","; entries are not trimmed and empty ones stay.
  static std::vector<std::string> getListLastSongsUnlock();
  static int getHighScoreStar(std::string_view songId);
  static bool isRemoveAds();
};

}  // namespace tapline
