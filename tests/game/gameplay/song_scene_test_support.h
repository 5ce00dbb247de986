#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/game_controller.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline::testing {

// From Home through Free Play into the game scene of the first song.
class LeaveSongTest : public SceneSwitchTest {
 protected:
  LeaveSongTest() {
    engine::Screen::SetResolution(135, 240);
    Open(SceneController::SCENE_HOME);
    Step(3);
    level_ = LevelController::ins.Get();
  }

  GameController* EnterFirstSong() {
    PlayFirstFreePlaySong();
    if (StepUntilScene(SceneController::SCENE_GAME, 120) < 0) return nullptr;
    Step();
    return GameController::THIS.Get();
  }
  // The same once its load routine is through: the load's end lowers the overlay, which would hide one a
  // replay raised meanwhile.
  GameController* EnterLoadedFirstSong() {
    GameController* game = EnterFirstSong();
    for (int frame = 0; game && !game->IsLevelLoaded() && frame < 120; ++frame) Step();
    return game && game->IsLevelLoaded() ? game : nullptr;
  }
  bool ProgressionCompleteSent(const std::string& name, int score) {
    for (const auto& event : analytics_->Events())
      if (event.value("type", "") == "progression" && event.value("status", "") == "complete" &&
          event.value("progression", "") == name && event.value("score", -1) == score)
        return true;
    return false;
  }
  // Steps until a game scene other than `old` runs; its controller, or null.
  GameController* StepUntilNewGameScene(GameController* old, int maxFrames = 240) {
    // By reference: the new controller may take the old one's address.
    const engine::Ref<GameController> previous(old);
    for (int i = 0; i < maxFrames; ++i) {
      Step();
      GameController* now = GameController::THIS.Get();
      if (!previous && now && !now->songID.empty()) return now;
    }
    return nullptr;
  }

  // After a replay was asked: the loading overlay shows, then a new game scene of the same song.
  void ExpectSongAgainBehindTheOverlay(GameController* game, const std::string& songId) {
    Step();
    EXPECT_TRUE(OverlayShowing());
    GameController* again = StepUntilNewGameScene(game);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->songID, songId);
  }

  // The centre of a widget in screen pixels, through its canvas's camera when it has one.
  static engine::Vector2 VisibleCentre(const engine::GameObject& widget) {
    const auto corners = widget.GetComponent<engine::RectTransform>()->GetWorldCorners();
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const engine::Canvas* canvas = widget.GetComponentInParent<engine::Canvas>();
    const engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    if (root && root->GetRenderMode() == engine::RenderMode::ScreenSpaceCamera && root->WorldCamera()) {
      const engine::Vector3 screen = root->WorldCamera()->WorldToScreenPoint(centre);
      return {screen.x, screen.y};
    }
    return {centre.x, centre.y};
  }
  // A finger down at `at` in one frame and up in the next.
  void TapAt(engine::Vector2 at) {
    engine::Input::State().PushPointerDown(0, at);
    Step();
    engine::Input::State().PushPointerUp(0, at);
    Step();
  }
  void Tap(const engine::GameObject& widget) { TapAt(VisibleCentre(widget)); }

  LevelController* level_ = nullptr;
  FreePlayWithoutStageSequences sequences_;
};

}  // namespace tapline::testing
