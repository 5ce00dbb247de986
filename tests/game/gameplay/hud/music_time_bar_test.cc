#include "game/gameplay/hud/music_time_bar.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/fps_counter.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "game/storage/player_data_store.h"
#include "tests/game/gameplay/hud/song_clock_fakes.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;

using testing::SetClock;
using testing::SetLengthPlayer;

class MusicTimeBarTest : public engine::testing::WorldTest {
 protected:
  MusicTimeBarTest() {
    // The bar is handed only its widgets below, never this controller or the clock, so the wiring
    // between controller, music and player has to be complete before a test steps.
    controller_ = GameObject::Create("GameController")->AddComponent<GameController>();
    GameObject* clock = GameObject::Create("Music");
    player_ = clock->AddComponent<SetLengthPlayer>();
    music_ = clock->AddComponent<SetClock>();
    music_->musicPlayer = player_;
    controller_->musicController = music_;
    bar_ = engine::CreateUiObject("TimeBar")->AddComponent<MusicTimeBar>();
    bar_->slider = engine::CreateUiObject("Slider")->AddComponent<engine::Slider>();
    bar_->txtTimeLeft = engine::CreateUiObject("Left")->AddComponent<engine::UiText>();
    bar_->txtTimeElapsed = engine::CreateUiObject("Elapsed")->AddComponent<engine::UiText>();
    bar_->btnSkip = GameObject::Create("Skip");
  }
  // The flag is static and would otherwise carry over from a debug row into the next test.
  ~MusicTimeBarTest() override { PlayerDataStore::IsDebugMode = false; }

  GameController* controller_ = nullptr;
  SetClock* music_ = nullptr;
  SetLengthPlayer* player_ = nullptr;
  MusicTimeBar* bar_ = nullptr;
};

TEST_F(MusicTimeBarTest, ItStartsEmptyAndFollowsThePlayRangeWhilePlaying) {
  Step();
  EXPECT_FLOAT_EQ(bar_->slider->Value(), 0);
  EXPECT_EQ(bar_->txtTimeLeft->Text(), "00:00");
  EXPECT_FALSE(bar_->btnSkip->ActiveSelf());

  // The share is (time - start) / (end - start), with the audio's length standing in for an end of
  // 0. In the second row that is (40 - 10) / (70 - 10) = 0.5. Elapsed also counts from the start
  // and is cut, not rounded, to one decimal: 25.46 gives "25.4". Time left drops its minutes part
  // below 60 s.
  struct Row {
    float start, end, length, time;
    bool debug;
    float share;
    std::string left, elapsed;
    bool elapsedShown;
  };
  const Row rows[] = {
      {0, 0, 100, 25.46f, false, 0.2546f, "01:15", "25.4", false},  // the audio's length, left rounded up
      {10, 70, 100, 40, true, 0.5f, "30", "30", true},              // a play range of 60 s
      {0, 0, 0, 0, false, 0, "00", "0", false},                     // no length: an empty bar, no NaN
      {0, 0, 100, 40.8f, false, 0.408f, "01:00", "40.8", false},    // 59.2 s left round up to a minute
      {0, 0, 100, 95.5f, true, 0.955f, "05", "95.5", true},         // 4.5 s left
      {3, 0, 100, 3, true, 0, "01:37", "0", true},                  // a start at 3 s: nothing elapsed yet
  };
  controller_->gameState = GameController::GameState::PLAYING;
  player_->loadCompleted = true;
  // All rows share one bar, so going from a debug row to a plain one also checks that the elapsed
  // label is hidden again.
  for (const Row& row : rows) {
    music_->currentSong.startTime = row.start;
    music_->currentSong.endTime = row.end;
    player_->length = row.length;
    music_->time = row.time;
    PlayerDataStore::IsDebugMode = row.debug;
    Step();
    EXPECT_NEAR(bar_->slider->Value(), row.share, 1e-5) << row.time;
    EXPECT_EQ(bar_->txtTimeLeft->Text(), row.left) << row.time;
    EXPECT_EQ(bar_->txtTimeElapsed->Text(), row.elapsed) << row.time;
    EXPECT_EQ(bar_->txtTimeElapsed->GetGameObject()->ActiveSelf(), row.elapsedShown) << row.time;
  }
}

TEST_F(MusicTimeBarTest, ItHoldsOutsidePlayAndBeforeTheAudioLoads) {
  player_->length = 100;
  music_->time = 50;
  // Each pair fails just one of the two conditions, playing and loaded. At 50 of 100 s an updating
  // bar would read 0.5, so 0 shows that it held.
  for (auto [state, loaded] : {std::pair{GameController::GameState::PAUSE, true},
                               std::pair{GameController::GameState::PLAYING, false}}) {
    controller_->gameState = state;
    player_->loadCompleted = loaded;
    Step();
    EXPECT_FLOAT_EQ(bar_->slider->Value(), 0);
    EXPECT_EQ(bar_->txtTimeLeft->Text(), "00:00");
  }
}

TEST_F(MusicTimeBarTest, TheSkipButtonMovesOnlyTheMusic) {
  controller_->gameState = GameController::GameState::PLAYING;
  player_->loadCompleted = true;
  player_->length = 100;
  music_->time = 20;
  const float elapsedBefore = controller_->elapsedPlayTime;
  // No frame is stepped around the call, so the jump from 20 to 30 s is the handler's alone.
  bar_->OnSkipClick();
  EXPECT_FLOAT_EQ(music_->time, 30);
  EXPECT_FLOAT_EQ(controller_->elapsedPlayTime, elapsedBefore) << "the notes' clock stays";
}

class FpsCounterTest : public engine::testing::WorldTest {};

TEST_F(FpsCounterTest, CountsFramesPerRealSecondAndShowsOnRequest) {
  auto* fps = engine::CreateUiObject("Fps")->AddComponent<FpsCounter>();
  fps->text = engine::CreateUiObject("Text")->AddComponent<engine::UiText>();
  EXPECT_EQ(FpsCounter::ins.Get(), fps);
  // With scaled time stopped, only a count based on real time can still produce a number over
  // these 40 frames.
  engine::Time::SetTimeScale(0);
  Step(40);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(fps->text->Text(), "v" + GameConfig::GAME_VERSION_STR + " FPS: 59")
      << "a pause does not stop the count";
  // Hiding comes first so that the second call has to turn the label back on.
  fps->ShowFPS(false);
  EXPECT_FALSE(fps->text->GetGameObject()->ActiveSelf());
  fps->ShowFPS(true);
  EXPECT_TRUE(fps->text->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace tapline
