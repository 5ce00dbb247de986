#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/gameplay/game_controller.h"

namespace tapline {

// The scene holder through which components reach the running game controller
// (`GameStatic::ins->gameController`), plus the builders of mode-specific song keys and a few song-progress
// preferences. The song-progress operations are static: they read and write only the preferences, so
// callers need no holder. `ins` is the holder that woke last and reads null once that holder is destroyed.
class GameStatic : public engine::Component {
 public:
  inline static engine::Ref<GameStatic> ins;
  // Set in the scene on the holder of each game scene.
  engine::Ref<GameController> gameController;

  static constexpr std::string_view PREFIX_TWO_MARLIX = "-2marlix";
  static constexpr std::string_view PREFIX_SHOTTING_GAME = "shotting-";
  static constexpr std::string_view PREFIX_CHARACTER_TEST = "ctest-";
  static constexpr std::string_view PREFIX_NOTE_UP = "note-up";

  // Set while a blinking button runs its click blink, so only one button blinks at a time.
  inline static bool IsButtonBlinking = false;

  static void Describe(engine::TypeBuilder<GameStatic>& type);
  void Awake() override;
  // The running game controller: null without a holder or with none in it.
  static GameController* RunningController();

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
