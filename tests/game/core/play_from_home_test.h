#pragma once

#include <string>

#include "engine/image/image.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline::testing {

// A scene test that meets the built-in songs as the player does: Home first, then a song's game scene,
// stepped at a phone's 30 Hz until its music runs. No key is held from one test into the next.
class PlayFromHomeTest : public SceneSwitchTest {
 protected:
  static constexpr double kPlayFrame = 1.0 / 30.0;

  PlayFromHomeTest() { engine::Input::Reset(); }
  ~PlayFromHomeTest() override { engine::Input::Reset(); }

  engine::Image Capture() { return world_->Service<engine::Renderer>().Capture(); }

  void OpenHome() {
    Open(SceneController::SCENE_HOME);
    Step(3);
  }
  // From Home into the game scene of a built-in song, stepped until its music runs; null when it never
  // gets there.
  GameController* PlayFromHome(const std::string& songId) {
    OpenHome();
    LevelController* level = LevelController::ins.Get();
    if (!level) return nullptr;
    level->GoToLevel(songId);
    if (StepUntilScene(SceneController::SCENE_GAME, 120) < 0) return nullptr;
    GameController* game = GameController::THIS.Get();
    for (int i = 0;
         i < 400 && game && !(game->isPlaying() && game->musicController->GetCurrentTimePlay() > 0); ++i)
      Step(1, kPlayFrame);
    return game;
  }
};

}  // namespace tapline::testing
