// The losing screens drawn offscreen in the game scene: the missed-note form mid-pulse, the game-over panel
// after its slide-in, and both looks of the revive panel. The frames go to the test's temporary folder
// ("game-over/").
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_over_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/pre_game_over_controller.h"
#include "game/gameplay/hud/replay_game.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"

namespace tapline::testing {
namespace {

class GameOverScreenshotTest : public SceneSwitchTest {
 protected:
  GameOverScreenshotTest() {
    engine::PlayerPrefs::DeleteAll();
    PlayerDataStore::freeRevivalOffered = false;
    engine::Screen::SetResolution(180, 320);
    Open(SceneController::SCENE_HOME);
    Step(3);
    PlayFirstFreePlaySong();
    if (StepUntilScene(SceneController::SCENE_GAME, 120) < 0) return;
    Step();
    game_ = GameController::THIS.Get();
  }
  ~GameOverScreenshotTest() override {
    PlayerDataStore::freeRevivalOffered = false;
    engine::Time::SetTimeScale(1);
  }
  engine::Image Capture(const std::string& name) {
    return engine::testing::CaptureFrame(*world_, "game-over", name);
  }
  template <class F>
  bool StepUntil(F done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) Step();
    return done();
  }

  GameController* game_ = nullptr;
};

// One death shows all three: the form, the panel, then the revive panel in both looks.
TEST_F(GameOverScreenshotTest, TheFormThePanelAndBothRevivePanels) {
  ASSERT_NE(game_, nullptr);
  PreGameOverController& sequence = *PreGameOverController::Instance;
  ASSERT_TRUE(StepUntil([&] { return sequence.CurrentCopy() != nullptr; }, 120 * 60));
  Step(40);  // past the move, into the pulses
  engine::GameObject* copy = sequence.CurrentCopy();
  ASSERT_NE(copy, nullptr);
  Capture("missed-note-form");
  const float line = game_->GetPerfectAreaPosition(false).y;
  EXPECT_NEAR(copy->GetTransform()->Position().y, line - PreGameOverController::kBelowLine, 1e-3f);
  const int copyOrder = copy->GetComponent<BoxBase>()->icon->SortingOrder();
  for (BoxBase* note : engine::FindObjectsOfType<BoxBase>()) {
    if (note->GetGameObject() == copy) continue;
    EXPECT_GT(copyOrder, note->icon->SortingOrder()) << "drawn above every note";
  }

  GameUI& ui = *game_->gameUI;
  ASSERT_TRUE(StepUntil([&] { return ui.gGameOver->ActiveSelf(); }, 10 * 60));
  GameOverController& panel = *ui.gGameOver->GetComponent<GameOverController>();
  Step(100);
  const engine::Image frame = Capture("game-over-panel");
  EXPECT_NEAR(panel.btnNext->LocalScale().x, GameOverController::kButtonScale, 1e-4f);
  EXPECT_NEAR(panel.charSprite->Position().x, 0, 1e-3f);
  EXPECT_NEAR(panel.charSprite->Position().y, 0, 1e-3f);
  // The player's figure stands on the middle of the screen, drawn bright over the dimmed field.
  int lit = 0;
  for (int dy = 4; dy < frame.height / 8; ++dy) {
    const uint8_t* p = frame.At(frame.width / 2, frame.height / 2 - dy);
    lit += p[0] + p[1] + p[2] > 150 ? 1 : 0;
  }
  EXPECT_GT(lit, frame.height / 32) << "the figure";

  ReplayGame& offer = *ui.gReplayScreen->GetComponent<ReplayGame>();
  panel.OnClickNextBtn();
  Step();
  ASSERT_TRUE(ui.gReplayScreen->ActiveSelf());
  EXPECT_TRUE(offer.btnFreeRevival->ActiveSelf()) << "a new player";
  EXPECT_FALSE(offer.btnRevival->ActiveSelf());
  Capture("revive-free");
  ui.gReplayScreen->SetActive(false);
  ui.ShowReplayScreen();  // the flag is set now and the song is past 5 s
  Step();
  ASSERT_TRUE(ui.gReplayScreen->ActiveSelf());
  EXPECT_FALSE(offer.btnFreeRevival->ActiveSelf());
  EXPECT_TRUE(offer.btnRevival->ActiveSelf());
  Capture("revive-ad");
}

// The panel's replay button plays the song again in a fresh scene; its home button leaves for the menus.
TEST_F(GameOverScreenshotTest, ThePanelsReplayAndHomeButtonsLeaveTheLostSong) {
  ASSERT_NE(game_, nullptr);
  const auto press = [this](const char* name) {
    game_ = GameController::THIS.Get();
    // The load ties the bar to the game over.
    if (!StepUntil([&] { return game_->IsLevelLoaded(); }, 10 * 60)) return false;
    game_->healthBar->Decrease(999, 0);
    GameUI& ui = *game_->gameUI;
    if (!StepUntil([&] { return ui.gGameOver->ActiveSelf(); }, 10 * 60)) return false;
    // Under the panel: other screens of the scene have buttons of the same names.
    engine::Transform* button = ui.gGameOver->GetTransform()->Find(name);
    if (!button || !button->GetGameObject()->ActiveInHierarchy()) return false;
    button->GetGameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    return true;
  };
  // By handle: the new controller may take the freed one's address.
  const engine::Ref<GameController> lost(game_);
  ASSERT_TRUE(press("BtnReplay"));
  ASSERT_TRUE(StepUntil([&] { return GameController::THIS.Get() && !lost.Get(); }, 10 * 60))
      << "the song's scene again";
  EXPECT_EQ(Active(), SceneController::SCENE_GAME);
  Step();
  ASSERT_TRUE(press("BtnHome"));
  // The menus of the mode played: the free-play song list.
  EXPECT_TRUE(StepUntil([&] { return Active() != SceneController::SCENE_GAME; }, 10 * 60));
  EXPECT_TRUE(Active().starts_with("ModeSelect")) << Active();
}

}  // namespace
}  // namespace tapline::testing
