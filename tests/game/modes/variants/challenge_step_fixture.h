#pragma once

#include <string>

#include "engine/core/log.h"
#include "engine/data/data_assets.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/progression/challenges/challenge_road_map.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline::testing {

// A fresh player at Home with the shipped road map; a step of its start challenge is started as the step
// detail panel starts it.
class ChallengeStepTest : public SceneSwitchTest {
 protected:
  ChallengeStepTest() {
    engine::PlayerPrefs::DeleteAll();
    engine::Input::Reset();
    engine::Screen::SetResolution(270, 480);
    Open(SceneController::SCENE_HOME);
    Step(3);
    map_ = engine::DataAssets::Load<ChallengeRoadMap>(ChallengeRoadMap::kResourcePath);
  }
  ~ChallengeStepTest() override {
    BaseChallenge::PlayingChallenge.Reset();
    BaseChallenge::PlayingChallengeAchievement.Reset();
    if (LevelController* level = LevelController::ins.Get()) {
      level->isBotPlay = false;
      level->eventId.clear();
    }
  }

  // The start challenge's step at `index`, played in the scene of the base mode `base`, which opens.
  ChallengeAchievement* StartStep(size_t index, GameMode base = GameMode::FreePlay) {
    BaseChallenge* start = map_->StartChallenge();
    ChallengeAchievement* step = start->ChallengeAchievements().at(index).Get();
    LevelController* level = LevelController::ins.Get();
    level->gameDifficultMode = step->GetDifficultMode();
    level->StartGame(GameMode::Challenge, step->SongId(), false);
    level->gameModeChallenge = base;
    start->SetPlayingChallenge(step);
    Open(LevelController::GetSceneGameName());
    return step;
  }

  // The lines of `log` that tell of a break with the debug flag on.
  static int BreakLines(const engine::LogCapture& log) {
    int written = 0;
    for (const engine::LogCapture::Line& line : log.Lines())
      written += line.message.find("[DEBUG] Broke Challenge!!!") != std::string::npos;
    return written;
  }

  engine::Ref<ChallengeRoadMap> map_;
};

}  // namespace tapline::testing
