#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/catalogue/difficult_mode.h"
#include "game/catalogue/game_mode.h"
#include "game/catalogue/song.h"

namespace tapline {

// The persistent holder of the player's current selection. So far it carries what chart loading and the
// storages read: the game mode, the difficulty, the side swap, the song list and the running event.
class LevelController : public engine::Component {
 public:
  // The persistent instance; null before one has woken.
  inline static engine::Ref<LevelController> ins;

  GameMode gameMode = GameMode::FreePlay;
  GameMode gameModeChallenge = GameMode::FreePlay;
  DifficultMode gameDifficultMode = DifficultMode::normal;
  // The player plays the opponent's side.
  bool isSwapCharacter = false;
  // The song list of the current game mode.
  std::vector<Song> listSong;
  // The running timed event; empty outside the event mode.
  std::string eventId;

  static void Describe(engine::TypeBuilder<LevelController>& type);
  // A later copy removes its object; the first becomes `ins`, kept across scenes, at the configured
  // default difficulty.
  void Awake() override;

  // The chart suffix of a difficulty: "-easy", "" (normal), "-hard", and "-hard" again for hell.
  static std::string GetDifficultyText(DifficultMode difficulty);
  std::string gameDifficultyText() const { return GetDifficultyText(gameDifficultMode); }

  bool IsIgnnoreSubCharacterInMap() const { return gameMode == GameMode::Food; }
};

}  // namespace tapline
