// From Home into a song played from the keyboard: a pause and its countdown, the developer skip typed at
// the console, and a switch of the virtual audio device, then back to the menus.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/time.h"
#include "engine/debug/debug_console.h"
#include "engine/input/input.h"
#include "game/chart/box_base_data.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/scenes/game_scene.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "tests/game/gameplay/keyboard_player.h"
#include "tests/game/gameplay/song_scene_test_support.h"

namespace tapline::testing {
namespace {

using State = GameController::GameState;

class PauseDebugEndToEndTest : public LeaveSongTest {
 protected:
  PauseDebugEndToEndTest() {
    engine::Input::Reset();
    PlayerDataStore::IsDebugMode = true;
    engine::DebugConsole::SetEnabled(true);
  }
  ~PauseDebugEndToEndTest() override {
    engine::Input::Reset();
    engine::Time::SetTimeScale(1);
    PlayerDataStore::IsDebugMode = savedDebug_;
    engine::DebugConsole::SetEnabled(savedConsole_);
  }

  float SongTime() const { return game_->musicController->GetCurrentTimePlay(); }
  void StartPlayer() {
    player_.emplace(
        *game_, [this] { Step(); }, kFrame);
  }
  void PlayFromKeyboard(int frames) { player_->Play(frames); }
  std::vector<BoxBase*> PlayerNotes() const { return player_->PlayerNotes(); }
  void ExpectPressesInStep(const char* when) {
    const std::vector<float> offsets = player_->TakeOffsets();
    ASSERT_FALSE(offsets.empty()) << when;
    // A restart of the music may begin an audio block late; a frame and a block at most.
    for (float offset : offsets) EXPECT_NEAR(offset, 0, 0.1f) << when;
  }
  int FramesUntilMusicGoesOn(float after) {
    for (int frames = 0; frames < 600; ++frames) {
      if (game_->isPlaying() && SongTime() > after) return frames;
      Step();
    }
    return -1;
  }

  GameController* game_ = nullptr;
  std::optional<KeyboardPlayer> player_;

 private:
  bool savedDebug_ = PlayerDataStore::IsDebugMode;
  bool savedConsole_ = engine::DebugConsole::Enabled();
};

TEST_F(PauseDebugEndToEndTest, PauseSkipAndAudioSwitchKeepTheKeyboardPlayInStep) {
  game_ = EnterFirstSong();
  ASSERT_NE(game_, nullptr);
  StartPlayer();
  for (int i = 0; i < 900 && !game_->isPlaying(); ++i) Step();
  ASSERT_TRUE(game_->isPlaying());
  PlayFromKeyboard(18 * 60);  // the player's first notes come after 15 s
  ASSERT_TRUE(game_->isPlaying());
  ExpectPressesInStep("before the pause");
  const int hitsBefore = game_->perfectCount + game_->goodCount;
  EXPECT_GT(hitsBefore, 0);
  EXPECT_EQ(game_->missCount, 0);

  // The pause button's steps: the controller holds, the clock stops.
  game_->PauseGame();
  engine::Time::SetTimeScale(0);
  const float heldAt = SongTime();
  std::vector<float> heights;
  for (const BoxBase* note : PlayerNotes()) heights.push_back(note->GetTransform()->Position().y);
  Step(60);
  EXPECT_EQ(SongTime(), heldAt);
  std::vector<float> after;
  for (const BoxBase* note : PlayerNotes()) after.push_back(note->GetTransform()->Position().y);
  EXPECT_EQ(after, heights) << "the notes stand still";
  engine::Time::SetTimeScale(1);
  game_->ResumeGame();
  EXPECT_NEAR(FramesUntilMusicGoesOn(heldAt), 120, 8) << "two seconds of countdown";
  EXPECT_NEAR(SongTime(), heldAt, 0.05f);

  // "dst 30": no note before the new time is left to spawn.
  const float beforeSkip = SongTime();
  ASSERT_TRUE(engine::DebugConsole::Execute("dst 30").Ok());
  const float skippedTo = SongTime();
  EXPECT_NEAR(skippedTo, beforeSkip + 30, 0.02f);
  for (const BoxBaseData& record : game_->musicController->levelData->boxes)
    EXPECT_TRUE(record.isGenerate || record.start_time > skippedTo) << record.start_time;
  player_->Forget();
  Step(2);
  for (const BoxBase* note : PlayerNotes()) EXPECT_GT(note->noteStartTime, skippedTo);

  // The virtual device switches mid-song: the popup waits, then play goes on in step.
  PlayFromKeyboard(6 * 60);
  ExpectPressesInStep("after the skip");
  auto* device = dynamic_cast<engine::VirtualAudioDevice*>(&engine::AudioSystem::Current().Device());
  ASSERT_NE(device, nullptr);
  device->SimulateDeviceChange();
  Step();
  ASSERT_NE(CommonPopup::ins(), nullptr);
  EXPECT_TRUE(CommonPopup::ins()->container->ActiveSelf());
  EXPECT_EQ(game_->gameState, State::PREPARING);
  const float atChange = SongTime();
  Step(60);
  player_->Forget();
  CommonPopup::ins()->OnClickButton1();
  ASSERT_GE(FramesUntilMusicGoesOn(atChange - 2.5f), 0);
  const int missesBefore = game_->missCount;
  PlayFromKeyboard(10 * 60);
  ExpectPressesInStep("after the audio switch");
  EXPECT_EQ(game_->missCount, missesBefore) << "the notes meet the line with the music";

  game_->GoToHome();
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 240), 0);
}

}  // namespace
}  // namespace tapline::testing
