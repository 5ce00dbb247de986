// The back key (Escape on the desktop) from a fresh install, on each screen and popup that has its own way
// out: it does what that screen's Back or Close does, and never asks to quit from behind a screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/services/file_picker.h"
#include "game/gameplay/game_controller.h"
#include "game/menus/browse/options/song_option_popup.h"
#include "game/menus/challenges/challenge_controller.h"
#include "game/menus/home/setting_adjust_latency_audio_controller.h"
#include "game/menus/home/setting_controller.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "tests/game/scenes/menu_tap_fixture.h"

namespace tapline::testing {
namespace {

// Each test reaches its screen by taps, presses back through the input state and then checks both
// what closed and what stayed.
class BackKeyRoadTest : public MenuTapTest {
 protected:
  // The file picker is set globally, so it is reset after each test, including one that stopped at
  // a failed assertion.
  ~BackKeyRoadTest() override { engine::FilePicker::Set(nullptr); }

  // Down and up each get a step of their own, so the game sees one whole press and the key is
  // released before the next call.
  void PressBack() {
    engine::Input::State().PushKeyDown(engine::KeyCode::Escape);
    Step();
    engine::Input::State().PushKeyUp(engine::KeyCode::Escape);
    Step();
  }
  // A name that finds no object counts as not shown. FilePathPopup and PausePanel are therefore
  // asserted as shown before a press is expected to close them.
  static bool Shown(const std::string& name) {
    const engine::GameObject* object = engine::GameObject::Find(name);
    return object && object->ActiveInHierarchy();
  }
  // No quit question, shown or hidden behind what the player sees.
  static void ExpectNoQuitQuestion() { EXPECT_FALSE(Shown("ExitPanel")) << "the quit question opened"; }
};

// Closing must be free of side effects: the 300 coins set at the start are still 300 afterwards.
TEST_F(BackKeyRoadTest, GetMoreCoinsClosesAsATapOutsideDoes) {
  PlayerDataStore::SetCoins(300);
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  // Kept to compare after the press: had the scene been loaded again, `ins` would refer to another
  // controller.
  const engine::Ref<ModeSelectController> modes = ModeSelectController::ins;
  ASSERT_TRUE(Tap("BtnGetMoreCoin"));
  CommonPopup* dialog = CommonPopup::ins();
  ASSERT_TRUE(dialog && dialog->container->ActiveSelf());
  PressBack();
  EXPECT_FALSE(dialog->container->ActiveSelf());
  EXPECT_EQ(PlayerDataStore::GetCoins(), 300) << "no ad, no coins";
  EXPECT_TRUE(ModeSelectController::ins == modes) << "the mode select stays";
  EXPECT_TRUE(Reachable("BtnFreePlay"));
}

TEST_F(BackKeyRoadTest, YourMusicsPathPopupClosesAndFreePlayStays) {
  // No chooser on this desktop: the path popup asks.
  engine::FilePicker::Set(std::make_shared<engine::ZenityFilePicker>("/nonexistent/chooser"));
  // The picker is replaced before this, so it is already in place when the tap on BtnYourMusic
  // asks for a file.
  FreePlayController* freePlay = TapIntoFreePlay();
  ASSERT_NE(freePlay, nullptr);
  ASSERT_TRUE(Tap("BtnYourMusic"));
  Step();
  ASSERT_TRUE(Shown("FilePathPopup"));
  PressBack();
  EXPECT_FALSE(Shown("FilePathPopup"));
  EXPECT_TRUE(Reachable("BtnYourMusic"));
  ExpectNoQuitQuestion();
}

TEST_F(BackKeyRoadTest, TheSongOptionPopupClosesAsItsXDoesAndFreePlayStays) {
  FreePlayController* freePlay = TapIntoFreePlay();
  ASSERT_NE(freePlay, nullptr);
  // The cast is unchecked and relies on the scroller's cells being SongUI. A null cell stays null
  // through it and stops the test at the next assertion.
  auto* row = static_cast<SongUI*>(freePlay->listSongController->scroller->CellAtDataIndex(1));
  ASSERT_TRUE(row && row->songOption);
  ASSERT_TRUE(Tap(row->songOption.Get()));
  Step(2);
  SongOptionPopup* popup = SongOptionPopup::ins.Get();
  ASSERT_TRUE(popup && popup->container->ActiveInHierarchy());
  PressBack();
  EXPECT_FALSE(popup->container->ActiveInHierarchy());
  // The same controller as before the press, so free play was neither left nor loaded again.
  EXPECT_EQ(engine::FindObjectOfType<FreePlayController>(), freePlay) << "free play stays";
  EXPECT_TRUE(Reachable(row->songOption.Get())) << "its rows can be tapped again";
  ExpectNoQuitQuestion();
}

TEST_F(BackKeyRoadTest, TheChallengeMapGoesBackToTheModes) {
  PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, "week1", 1);  // which opens the challenges
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ASSERT_TRUE(Tap("BtnChallenge"));
  StepUntilOverlayGone();
  auto* screen = engine::FindObjectOfType<ChallengeController>();
  ASSERT_TRUE(screen && screen->GetGameObject()->ActiveInHierarchy());
  PressBack();
  // This way out loads a scene, so the test waits for the mode select to arrive, where the popup
  // tests can check straight after the press.
  ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 120), 0);
  StepUntilOverlayGone();
  EXPECT_EQ(engine::FindObjectOfType<ChallengeController>(), nullptr) << "the map went back";
  EXPECT_TRUE(Reachable("BtnChallenge")) << "on the modes";
  ExpectNoQuitQuestion();
}

// The same key does two things in turn: the first press pauses the running song, and the second,
// on the pause panel, resumes it.
TEST_F(BackKeyRoadTest, DuringPlayItPausesAndOnThePausePanelPlaysOn) {
  FreePlayController* freePlay = TapIntoFreePlay();
  ASSERT_NE(freePlay, nullptr);
  GameController* game = PlayRow(*freePlay);
  ASSERT_NE(game, nullptr);
  PressBack();
  EXPECT_EQ(game->gameState, GameController::GameState::PAUSE) << "paused as the pause button pauses";
  EXPECT_TRUE(Shown("PausePanel"));
  ExpectNoQuitQuestion();
  PressBack();
  EXPECT_FALSE(Shown("PausePanel")) << "Play";
  // Playing is waited for and not checked at once, since the panel may close before the song runs
  // again.
  EXPECT_TRUE(StepUntil([&] { return game->isPlaying(); }, 10)) << "the song goes on";
  // An unchanged controller shows that the song was resumed and not restarted in a new scene.
  EXPECT_EQ(engine::FindObjectOfType<GameController>(), game) << "still the same play";
}

// Two screens lie on top of each other here, and each press must close just the upper one: first
// the latency screen, then the settings.
TEST_F(BackKeyRoadTest, TheLatencyScreenClosesAsDoneDoesWithoutTheQuitQuestion) {
  TapInSettings("CalibrationRow/BtnLatency");
  auto* settings = engine::FindObjectOfType<SettingController>();
  ASSERT_NE(settings, nullptr);
  // Checked as active first, so that finding it inactive after the press proves the press closed
  // it.
  auto* latency = engine::FindObjectOfType<SettingAdjustLatencyAudioController>();
  ASSERT_TRUE(latency && latency->GetGameObject()->ActiveInHierarchy());
  PressBack();
  EXPECT_FALSE(latency->GetGameObject()->ActiveInHierarchy());
  ExpectNoQuitQuestion();
  // Checked between the two presses, because one press that closed both screens would otherwise go
  // unnoticed.
  EXPECT_TRUE(settings->GetGameObject()->ActiveInHierarchy()) << "back on the settings";
  PressBack();
  EXPECT_FALSE(settings->GetGameObject()->ActiveInHierarchy());
  ExpectNoQuitQuestion();
}

}  // namespace
}  // namespace tapline::testing
