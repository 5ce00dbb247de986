// The audio latency screen: the offset steps, reset and store; what a tap shows; the looping note and
// click; what it holds back while open; and the measured latency on the virtual audio device.
#include "game/menus/home/setting_adjust_latency_audio_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/audio/audio_manager2.h"
#include "game/core/game_config.h"
#include "game/menus/home/setting_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/game/gameplay/heard_beat_support.h"
#include "tests/game/menus/home/calibration_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

using Screen = SettingAdjustLatencyAudioController;

class LatencyScreenTest : public engine::testing::WorldTest {
 protected:
  LatencyScreenTest() {
    // The loader is registered before the screen is placed, so clips that are loaded as resources
    // can be found from then on.
    engine::AudioClip::RegisterResourceLoader();
    screen_ = PlaceCalibrationScreen<Screen>(kLatencyScreenPath);
  }
  // The time scale is global. Opening the screen or a test may have changed it, and the next test
  // would inherit the value.
  ~LatencyScreenTest() override { engine::Time::SetTimeScale(1); }

  // Each activation starts the screen afresh from the stored offset. Tests therefore store a delay
  // first and open afterwards, and close the screen before opening it with another value.
  void Open() { screen_->GetGameObject()->SetActive(true); }
  std::string OffsetText() const { return screen_->offsetTimeText->Text(); }
  std::string TapText() const { return screen_->offsetTimeTouchText->Text(); }
  float OffsetMarker() const { return screen_->lineTransform->LocalPosition().y; }
  float TapMarker() const { return screen_->lineTouchTransform->LocalPosition().y; }
  void LetTheNoteFallPastTheLine() { LetTheLatencyNoteFallPastTheLine(*world_, *screen_); }
  void TapAtHeight(float height) { TapLatencyScreenAtHeight(*world_, *screen_, height); }

  // Members are initialised before the constructor's body, so the edited output is chosen by the
  // time the screen is placed.
  EditedOutput output_{""};
  Screen* screen_ = nullptr;
};

TEST_F(LatencyScreenTest, TheOffsetStepsWithinTheBoundAndShowsItsMarker) {
  struct Row {
    float stored;
    int steps;  // + up, - down
    const char* shown;
  };
  // One step is 10 ms and the bound is 1000 ms either way. From 995 a step up would give 1005 and
  // stops at 1000. The row with 1500 and no steps shows that opening clamps a stored value too.
  const Row rows[] = {
      {995, 0, "995ms"},     {995, 1, "1000ms"},  {995, 2, "1000ms"}, {-995, -1, "-1000ms"},
      {-995, -2, "-1000ms"}, {1500, 0, "1000ms"}, {-20, 0, "-20ms"},  {400, -1, "390ms"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    SettingController::SetTimeNoteDelay(row.stored, "");
    Open();
    for (int i = 0; i < std::abs(row.steps); ++i)
      row.steps > 0 ? screen_->InCreaseOffsetTime() : screen_->DecreaseOffsetTime();
    EXPECT_EQ(OffsetText(), row.shown) << row.steps;
    // The marker moves 0.35 units per millisecond, downwards for a positive offset: 390 ms puts it
    // at -136.5.
    EXPECT_FLOAT_EQ(OffsetMarker(), -screen_->offset * 0.35f);
    // Closing makes the next row's Open read its own stored value.
    screen_->GetGameObject()->SetActive(false);
  }
}

TEST_F(LatencyScreenTest, ResetTakesTheEditedOutputsDefault) {
  Open();
  screen_->InCreaseOffsetTime();
  screen_->OnClickButtonResetOffsetTime();
  EXPECT_EQ(OffsetText(), "0ms");
  EXPECT_FLOAT_EQ(OffsetMarker(), 0);
  screen_->GetGameObject()->SetActive(false);

  EditedOutput bluetooth("bluetooth");
  // The bound is set below the Bluetooth default of 400 ms, so a clamped reset would show 300ms.
  // The marker follows the unclamped value: -400 * 0.35 = -140.
  ConfigOverride<int> bound(GameConfig::MAX_LATENCY_AUDIO_TIME, 300);
  Open();
  screen_->OnClickButtonResetOffsetTime();
  EXPECT_EQ(OffsetText(), "400ms") << "the default is not clamped";
  EXPECT_FLOAT_EQ(OffsetMarker(), -140);
}

TEST_F(LatencyScreenTest, ATapShowsInWholeStepsHowFarTheNoteWasFromTheLineAtItsPress) {
  Open();
  LetTheNoteFallPastTheLine();
  struct Row {
    float height;
    const char* shown;
    float marker;
  };
  // A step of 10 ms is 3.5 units of fall, and a note still above the line means an early tap,
  // shown as negative. Steps and marker are each rounded half to even: 17.5 units are exactly 5
  // steps, so -50ms, while the marker goes to 18.
  const Row rows[] = {
      {0, "0ms", 0},           // on the line
      {8.75f, "-20ms", 7},     // 2.5 steps: to the even 2
      {17.5f, "-50ms", 18},    // 17.5 units: to the even 18
      {-3.5f, "10ms", -4},     // late: positive
      {-12.25f, "40ms", -14},  // 3.5 steps: to the even 4
  };
  for (const Row& row : rows) {
    TapAtHeight(row.height);
    EXPECT_EQ(TapText(), row.shown) << row.height;
    EXPECT_FLOAT_EQ(TapMarker(), row.marker) << row.height;
  }
  EXPECT_EQ(OffsetText(), "0ms") << "a tap never moves the offset";
}

TEST_F(LatencyScreenTest, AConfiguredStepBelowOneMeasuresWholeMilliseconds) {
  // A step of 0 must not be used as a divisor, so it counts as 1 ms. The 8.75 units then read as
  // 8.75 / 0.35 = 25 ms, where the usual step gives 20.
  ConfigOverride<int> step(GameConfig::ADJUST_LATENCY_TIME_STEP, 0);
  Open();
  LetTheNoteFallPastTheLine();
  TapAtHeight(8.75f);
  EXPECT_EQ(TapText(), "-25ms");
  EXPECT_FLOAT_EQ(TapMarker(), 9) << "8.75 rounded";
}

TEST_F(LatencyScreenTest, OnlyDoneStoresTheOffsetForTheEditedOutput) {
  EditedOutput bluetooth("bluetooth");
  SettingController::SetTimeNoteDelay(250, "bluetooth");
  Open();
  screen_->InCreaseOffsetTime();
  // Closing the screen directly drops the edit: 260 was on show, but 250 stays stored.
  screen_->GetGameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay("bluetooth"), 250) << "closing otherwise keeps it";

  Open();
  EXPECT_EQ(OffsetText(), "250ms");
  EXPECT_FLOAT_EQ(TapMarker(), 9999) << "the tap marker is out of sight on each opening";
  screen_->DecreaseOffsetTime();
  // Done stores the offset and closes the screen by itself: 250 less one step is 240.
  screen_->OnClickButtonDone();
  EXPECT_FALSE(screen_->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay("bluetooth"), 240);
  EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay(""), 0) << "the other output keeps its own";
}

TEST_F(LatencyScreenTest, TheMeanOfTheTapsShowsAndBecomesTheOffsetOnlyWhenAsked) {
  Open();
  LetTheNoteFallPastTheLine();
  for (float height : {-7.0f, -10.5f, -14.0f}) TapAtHeight(height);  // 20, 30 and 40 ms late
  EXPECT_EQ(TapText(), "40ms") << "the last tap";
  EXPECT_EQ(screen_->meanTimeText->Text(), "Average 30ms");
  EXPECT_EQ(OffsetText(), "0ms");
  // The mean of 20, 30 and 40 is 30. It becomes the offset only through this call; the taps alone
  // leave the offset at 0.
  screen_->ApplyMeasuredOffset();
  EXPECT_EQ(OffsetText(), "30ms");
  screen_->GetGameObject()->SetActive(false);
  Open();
  EXPECT_EQ(screen_->meanTimeText->Text(), "") << "each opening measures afresh";
  EXPECT_TRUE(screen_->tapDeviations.empty());
}

TEST_F(LatencyScreenTest, TheNoteLoopsEveryTwoSecondsWithOneClickStartedTheReportedLatencyBeforeItArrives) {
  Open();
  EXPECT_EQ(screen_->state, LatencyCalibrationState::PLAYING);
  EXPECT_FALSE(screen_->startButton->ActiveSelf());
  // The expected click time rests on these two values: 1.5 s less 2048 / 48000 s, about 1.457 s
  // into the loop. They are asserted first because the bounds at the end are built from them.
  ASSERT_FLOAT_EQ(screen_->arrivalTime, 1.5f);
  ASSERT_FLOAT_EQ(screen_->clickLead, 2048.0f / 48000) << "the virtual device's latency";
  engine::AudioSource* source = screen_->audioSource.Get();
  ASSERT_NE(screen_->clip.Get(), nullptr) << "the click clip is built in";
  int clicks = 0;
  float clickedAt = -1;
  const float start = screen_->defaultNoteTransform->LocalPosition().y;
  // 4000 frames of 1 ms make two full loops of two seconds, hence the two clicks expected below.
  for (int frame = 0; frame < 4000; ++frame) {
    // The flag stays set after a click until the loop starts again, so a click is counted only on
    // the frame where it turns from false to true.
    const bool before = screen_->clickPlayed;
    Step(1, 0.001);
    if (!before && screen_->clickPlayed) {
      ++clicks;
      if (clickedAt < 0) clickedAt = screen_->loopTime;
      EXPECT_TRUE(source->IsPlaying());
    }
    if (screen_->loopTime == 0) {
      EXPECT_FLOAT_EQ(screen_->noteTransform->LocalPosition().y, start);
    }
  }
  EXPECT_EQ(clicks, 2);
  EXPECT_GT(clickedAt, 1.5f - 2048.0f / 48000);
  // The margin is one frame of 1 ms plus a little for float rounding.
  EXPECT_LT(clickedAt, 1.5f - 2048.0f / 48000 + 0.0011f) << "the first frame past arrival minus the lead";
}

// The screen over a running song's game scene.
class LatencyScreenInGameTest : public GameplayTest {
 protected:
  LatencyScreenInGameTest() {
    engine::AudioClip::RegisterResourceLoader();
    screen_ = PlaceCalibrationScreen<Screen>(kLatencyScreenPath);
  }
  ~LatencyScreenInGameTest() override { engine::Time::SetTimeScale(1); }

  Screen* screen_ = nullptr;
};

TEST_F(LatencyScreenInGameTest, OverAPausedSongTheStageHidesAndTimeRunsUntilTheScreenCloses) {
  controller_->gameState = GameController::GameState::PAUSE;
  // The scale is set to 0 before the screen opens, because closing must bring back the value found
  // at opening.
  engine::Time::SetTimeScale(0);
  screen_->GetGameObject()->SetActive(true);
  EXPECT_FALSE(map_->GetGameObject()->ActiveSelf());
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  const float before = screen_->noteTransform->LocalPosition().y;
  Step(6);
  EXPECT_LT(screen_->noteTransform->LocalPosition().y, before) << "the note moves";
  screen_->GetGameObject()->SetActive(false);
  EXPECT_TRUE(map_->GetGameObject()->ActiveSelf());
  EXPECT_EQ(engine::Time::TimeScale(), 0);
}

TEST_F(LatencyScreenInGameTest, OverAPlayingSongTheStageAndClockAreLeftAlone) {
  controller_->gameState = GameController::GameState::PLAYING;
  // Half speed differs from both the paused 0 and the 1 that the screen sets over a paused song,
  // so any change to the clock would show.
  engine::Time::SetTimeScale(0.5f);
  screen_->GetGameObject()->SetActive(true);
  EXPECT_TRUE(map_->GetGameObject()->ActiveSelf());
  EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
  screen_->GetGameObject()->SetActive(false);
  EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
}

TEST_F(LatencyScreenTest, BackgroundMusicThatPlayedComesBackAndMusicThatWasStoppedStaysStopped) {
  AudioManager2* audio = AudioManager2::Instance();
  // 80000 samples at 8000 per second last ten seconds, far longer than the few frames here, so the
  // music cannot stop merely by running out.
  auto clip = engine::AudioClip::Create("menu", 1, 8000, std::vector<float>(80000, 0.1f));
  for (const bool playing : {true, false}) {
    SCOPED_TRACE(playing);
    // The first pass ends with the music playing again, so the second one needs this stop to begin
    // in silence.
    audio->StopBGM();
    if (playing) audio->PlayBGMusic(clip.get(), false);
    Step(2);
    ASSERT_EQ(audio->IsPlayingBGM(), playing);
    Open();
    EXPECT_FALSE(audio->IsPlayingBGM());
    Step(2);
    screen_->GetGameObject()->SetActive(false);
    EXPECT_EQ(audio->IsPlayingBGM(), playing);
  }
}

// The screen on the virtual audio device, frames of 1 ms, taps measured in 1 ms steps.
class LatencyScreenAudioTest : public LatencyScreenTest {
 protected:
  LatencyScreenAudioTest() {
    engine::VirtualAudioDevice::Config config;
    config.capture = true;
    // The audio system keeps the device; device_ only points to it.
    device_ = &engine::AudioSystem::Current().UseVirtualDevice(config);
  }

  // Built after the base class has placed the screen but before any test opens it. With steps of 1
  // ms a reading is not rounded to tens.
  ConfigOverride<int> step_{GameConfig::ADJUST_LATENCY_TIME_STEP, 1};
  engine::VirtualAudioDevice* device_ = nullptr;
};

TEST_F(LatencyScreenAudioTest, TapsWhenTheNoteIsDPastTheLineReadBackD) {
  // The loop runs until the note is d ms past the line. For -60 the limit lies above the line, so
  // the tap comes early and must read negative.
  for (const int d : {-60, 0, 23, 140}) {
    SCOPED_TRACE(d);
    Open();
    while (screen_->noteTransform->LocalPosition().y > -d * Screen::NOTE_SPEED / 1000) Step(1, 0.001);
    screen_->OnClickButtonTouchNote();
    const int shown = std::stoi(TapText());
    // The note moves in frames of 1 ms and can overrun the wanted height by part of one, hence the
    // tolerance of 1 ms.
    EXPECT_LE(std::abs(shown - d), 1) << TapText();
    screen_->GetGameObject()->SetActive(false);
  }
}

// The note reaches the line when the click is heard, however late the device plays it: a player who taps
// on hearing it reads 0 on every loop, the output's reported latency being the audio clock's business.
TEST_F(LatencyScreenAudioTest, APlayerTappingOnHearingTheClickReadsZeroOnEveryLoop) {
  PulseListener listener(*device_);
  const std::unique_ptr<engine::AudioClip> click = PulseClip("click", {0}, 0.05f);
  // The pulse clip replaces the click before the screen opens, so every loop plays something the
  // listener can pick out of the captured sound.
  screen_->clip = click.get();
  Open();
  engine::InputState& input = engine::Input::State();
  size_t taps = 0;
  // Six loops take about 12 s. The limit of 13000 frames covers them and still ends the test if a
  // click is never heard.
  for (int frame = 0; frame < 13000 && taps < 6; ++frame) {
    const double next = engine::Time::State().unscaledTime + 0.001;
    // A tap is due when its pulse is in the list and its time falls within the coming frame. The
    // key press carries the time of hearing, not that of the frame, so frame length adds no error.
    const bool due = taps < listener.Heard().size() && listener.Heard()[taps] <= next;
    if (due) input.PushKeyDown(engine::KeyCode::Space, listener.Heard()[taps]);
    Step(1, 0.001);
    listener.Scan();
    if (!due) continue;
    input.PushKeyUp(engine::KeyCode::Space);
    Step(1, 0.001);
    listener.Scan();
    // The button's handler runs a frame after the press, when the note has already moved on. A
    // reading near 0 therefore needs the deviation to be taken at the time of the press.
    screen_->OnClickButtonTouchNote();
    // The index must exist before the next line reads it, so a tap that was not recorded ends the
    // test here.
    ASSERT_LT(taps, screen_->tapDeviations.size());
    EXPECT_NEAR(screen_->tapDeviations[taps], 0, 1) << "loop " << taps;
    ++taps;
  }
  EXPECT_EQ(taps, 6u);
  EXPECT_EQ(screen_->meanTimeText->Text(), "Average 0ms");
}

}  // namespace
}  // namespace tapline::testing
