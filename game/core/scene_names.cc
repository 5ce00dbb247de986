/*
 * Builds the two scene names that carry a configured number and lists them together with the fixed
 * ones.
 */
#include "game/core/scene_names.h"

#include "game/core/game_config.h"

namespace tapline {

std::string SceneNames::ModeSelectSceneName(int number) {
  return "ModeSelect" + std::to_string(number);
}

// 2 gives "GameResult2"; 0 and -1 both give "GameResult", without a number.
std::string SceneNames::GameResultSceneName(int number) {
  return number >= 1 ? "GameResult" + std::to_string(number) : "GameResult";
}

// The static local outlives each call, so callers may hold the returned reference for the rest of
// the run.
const std::string& SceneNames::SCENE_MODE_SELECT() {
  static const std::string name = ModeSelectSceneName(GameConfig::MODE_SELECT_3);
  return name;
}

const std::string& SceneNames::SCENE_GAME_RESULT() {
  static const std::string name = GameResultSceneName(GameConfig::GAME_RESULT);
  return name;
}

// Copies each name into a new list per call. The first call also fixes the two configured names if
// nothing has asked for them yet.
std::vector<std::string> SceneNames::AllSceneNames() {
  return {SCENE_HOME,
          SCENE_MODE_SELECT(),
          SCENE_GAME,
          SCENE_GAME_LANDSCAPE,
          SCENE_GAME_HTML5,
          SCENE_GAME_NOTE_UP,
          SCENE_GAME_NOTE_UP_LANDSCAPE,
          SCENE_GAME_TWO_MARLIX,
          SCENE_GAME_CHALLENGE,
          SCENE_GAME_RIDUZ_IVU,
          SCENE_GAME_SHOTTING_GAME,
          SCENE_GAME_CHARACTER_TEST,
          SCENE_GAME_RESULT(),
          SCENE_CHALLENGE_GAME_RESULT,
          SCENE_LEADERBOARD,
          SCENE_TWO_MARLIX_GAME_RESULT,
          SCENE_GAME_CHALLENGE_NOTE_UP,
          SCENE_GAME_CHALLENGE_RIDUZ_IVU,
          SCENE_GAME_CHALLENGE_SHOOTING_GAME,
          SCENE_FOOD_GAME_RESULT,
          SCENE_GAME_CHARACTER_TEST_V2,
          SCENE_EVENT_REGULAR,
          SCENE_GAME_CONTAINER,
          SCENE_GAME_CONTAINER_LANDSCAPE};
}

}  // namespace tapline
