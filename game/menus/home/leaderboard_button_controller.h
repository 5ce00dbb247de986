#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/math/color.h"
#include "game/core/game_mode.h"

namespace tapline {

// A menu button that opens the "Leaderboard" scene on one game mode's board. It shows only while server
// calls are on. Every click sets the screen's mode and colour and reports a navigation click; only the
// first starts the scene change (the click sound, the loading overlay, then the ad gate).
class LeaderboardButtonController : public engine::Component {
 public:
  GameMode gameMode = GameMode::StoryMode;
  engine::Color leaderboardBackgroundColor{1, 1, 1, 1};

  static void Describe(engine::TypeBuilder<LeaderboardButtonController>& type);

  void Start() override;
  void OnClicked();
  bool IsEntering() const { return isEntering; }

 private:
  engine::Routine EnterSceneRoutine(std::string sceneName);
  engine::Routine LoadSceneRoutine(std::string sceneName);

  bool isEntering = false;
  engine::SceneLoadOperationPtr sceneLoad;
};

}  // namespace tapline
