#pragma once

#include <string>
#include <vector>

namespace tapline {

// The names of the game's scenes. The scene controller, which switches between them, carries them as its
// own; the level choice below it reads them to pick the game scene of a song.
struct SceneNames {
  static constexpr const char* SCENE_HOME = "Home";
  static constexpr const char* SCENE_GAME = "Game";
  static constexpr const char* SCENE_GAME_LANDSCAPE = "GameLandscape";
  static constexpr const char* SCENE_GAME_HTML5 = "GameMusicLoopHtml";
  static constexpr const char* SCENE_GAME_NOTE_UP = "GameDownToUp";
  static constexpr const char* SCENE_GAME_NOTE_UP_LANDSCAPE = "GameDownToUpLandscape";
  static constexpr const char* SCENE_GAME_TWO_MARLIX = "GameTwoMarlix";
  static constexpr const char* SCENE_GAME_CHALLENGE = "GameChallenge";
  static constexpr const char* SCENE_GAME_RIDUZ_IVU = "RiduzIvuGame";
  static constexpr const char* SCENE_GAME_SHOTTING_GAME = "ShottingGame";
  static constexpr const char* SCENE_GAME_CHARACTER_TEST = "GameCharTestSimulator";
  static constexpr const char* SCENE_CHALLENGE_GAME_RESULT = "ChallengeGameResult";
  static constexpr const char* SCENE_LEADERBOARD = "Leaderboard";
  static constexpr const char* SCENE_TWO_MARLIX_GAME_RESULT = "TwoMarlixGameResult";
  static constexpr const char* SCENE_GAME_CHALLENGE_NOTE_UP = "GameChallengeDownToUp";
  static constexpr const char* SCENE_GAME_CHALLENGE_RIDUZ_IVU = "GameChallengeRiduzIvu";
  static constexpr const char* SCENE_GAME_CHALLENGE_SHOOTING_GAME = "GameChallengeShooting";
  static constexpr const char* SCENE_FOOD_GAME_RESULT = "GameResultFood";
  static constexpr const char* SCENE_GAME_CHARACTER_TEST_V2 = "GameCharTestSimulatorV2";
  static constexpr const char* SCENE_EVENT_REGULAR = "EventRegular";
  static constexpr const char* SCENE_GAME_CONTAINER = "GameContainer";
  static constexpr const char* SCENE_GAME_CONTAINER_LANDSCAPE = "GameContainerLandscape";
  // The two configured names take the configuration's values at their first use and keep them.
  static const std::string& SCENE_MODE_SELECT();
  static const std::string& SCENE_GAME_RESULT();
  // The naming rules behind them: "ModeSelect" + number always; "GameResult", + number when it is 1 or more.
  static std::string ModeSelectSceneName(int number);
  static std::string GameResultSceneName(int number);
  // The 24 names, in the order of the table above.
  static std::vector<std::string> AllSceneNames();
};

}  // namespace tapline
