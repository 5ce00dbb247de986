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
#include "game/audio/audio_manager2.h"
#include "game/core/game_config.h"
#include "game/menus/home/setting_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/game/menus/home/calibration_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

using Screen = SettingAdjustLatencyAudioController;

class LatencyScreenTest : public engine::testing::WorldTest {
 protected:
  LatencyScreenTest() {
    engine::AudioClip::RegisterResourceLoader();
    screen_ = PlaceCalibrationScreen<Screen>(kLatencyScreenPath);
  }
  ~LatencyScreenTest() override { engine::Time::SetTimeScale(1); }

  void Open() { screen_->GetGameObject()->SetActive(true); }
  std::string OffsetText() const { return screen_->offsetTimeText->Text(); }
  std::string TapText() const { return screen_->offsetTimeTouchText->Text(); }
  float OffsetMarker() const { return screen_->lineTransform->LocalPosition().y; }
  float TapMarker() const { return screen_->lineTouchTransform->LocalPosition().y; }
  // Puts the note at `height` above the line and taps.
  void TapAtHeight(float height) {
    screen_->noteTransform->SetLocalPosition({0, height, 0});
    screen_->OnClickButtonTouchNote();
  }

  EditedOutput output_{""};
  Screen* screen_ = nullptr;
};

TEST_F(LatencyScreenTest, TheOffsetStepsWithinTheBoundAndShowsItsMarker) {
  struct Row {
    float stored;
    int steps;  // + up, - down
    const char* shown;
  };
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
    EXPECT_FLOAT_EQ(OffsetMarker(), -screen_->offset * 0.35f);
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
  ConfigOverride<int> bound(GameConfig::MAX_LATENCY_AUDIO_TIME, 300);
  Open();
  screen_->OnClickButtonResetOffsetTime();
  EXPECT_EQ(OffsetText(), "400ms") << "the default is not clamped";
  EXPECT_FLOAT_EQ(OffsetMarker(), -140);
}

TEST_F(LatencyScreenTest, ATapShowsInWholeStepsHowFarTheNoteWasFromTheLine) {
  Open();
  struct Row {
    float height;
    const char* shown;
    float marker;
  };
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
  ConfigOverride<int> step(GameConfig::ADJUST_LATENCY_TIME_STEP, 0);
  Open();
  TapAtHeight(8.75f);
  EXPECT_EQ(TapText(), "-25ms");
  EXPECT_FLOAT_EQ(TapMarker(), 9) << "8.75 rounded";
}

TEST_F(LatencyScreenTest, OnlyDoneStoresTheOffsetForTheEditedOutput) {
  EditedOutput bluetooth("bluetooth");
  SettingController::SetTimeNoteDelay(250, "bluetooth");
  Open();
  screen_->InCreaseOffsetTime();
  screen_->GetGameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay("bluetooth"), 250) << "closing otherwise keeps it";

  Open();
  EXPECT_EQ(OffsetText(), "250ms");
  EXPECT_FLOAT_EQ(TapMarker(), 9999) << "the tap marker is out of sight on each opening";
  screen_->DecreaseOffsetTime();
  screen_->OnClickButtonDone();
  EXPECT_FALSE(screen_->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay("bluetooth"), 240);
  EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay(""), 0) << "the other output keeps its own";
}

TEST_F(LatencyScreenTest, TheNoteLoopsEveryTwoSecondsWithOneClickStartedTheLeadBeforeItArrives) {
  Open();
  EXPECT_EQ(screen_->state, LatencyCalibrationState::PLAYING);
  EXPECT_FALSE(screen_->startButton->ActiveSelf());
  ASSERT_FLOAT_EQ(screen_->arrivalTime, 1.5f);
  ASSERT_FLOAT_EQ(screen_->clickLead, 0.225f);
  engine::AudioSource* source = screen_->audioSource.Get();
  ASSERT_NE(screen_->clip.Get(), nullptr) << "the click clip is built in";
  int clicks = 0;
  float clickedAt = -1;
  const float start = screen_->defaultNoteTransform->LocalPosition().y;
  for (int frame = 0; frame < 4000; ++frame) {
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
  EXPECT_GT(clickedAt, 1.275f);
  EXPECT_LT(clickedAt, 1.2765f) << "the first frame past arrival minus the lead";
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
  engine::Time::SetTimeScale(0.5f);
  screen_->GetGameObject()->SetActive(true);
  EXPECT_TRUE(map_->GetGameObject()->ActiveSelf());
  EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
  screen_->GetGameObject()->SetActive(false);
  EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
}

TEST_F(LatencyScreenTest, BackgroundMusicThatPlayedComesBackAndMusicThatWasStoppedStaysStopped) {
  AudioManager2* audio = AudioManager2::Instance();
  auto clip = engine::AudioClip::Create("menu", 1, 8000, std::vector<float>(80000, 0.1f));
  for (const bool playing : {true, false}) {
    SCOPED_TRACE(playing);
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
    device_ = &engine::AudioSystem::Current().UseVirtualDevice(config);
  }

  ConfigOverride<int> step_{GameConfig::ADJUST_LATENCY_TIME_STEP, 1};
  engine::VirtualAudioDevice* device_ = nullptr;
};

TEST_F(LatencyScreenAudioTest, TapsAtTheNotesArrivalPlusDReadBackD) {
  for (const int d : {-60, 0, 23, 140}) {
    SCOPED_TRACE(d);
    Open();
    const int frames = static_cast<int>(std::lround(1500.0 + d));
    Step(frames, 0.001);
    screen_->OnClickButtonTouchNote();
    const int shown = std::stoi(TapText());
    EXPECT_LE(std::abs(shown - d), 1) << TapText();
    screen_->GetGameObject()->SetActive(false);
  }
}

TEST_F(LatencyScreenAudioTest, APlayerTappingTheLeadAfterHearingTheClickReadsBackTheOutputsLatency) {
  Open();
  // The click starts; its first sample is heard a device latency later.
  double startFrameTime = -1;
  while (startFrameTime < 0) {
    const bool before = screen_->clickPlayed;
    Step(1, 0.001);
    if (!before && screen_->clickPlayed) startFrameTime = device_->Now();
  }
  const auto firstHeard = [&]() -> double {
    const std::vector<float>& captured = device_->Captured();
    for (size_t i = 0; i + 1 < captured.size(); i += 2)
      if (std::abs(captured[i]) > 1e-4f)
        return static_cast<double>(device_->CaptureStart() + static_cast<int64_t>(i / 2));
    return -1;
  };
  double heardSample = -1;
  double heardAt = -1;
  for (int frame = 0; frame < 500 && heardAt < 0; ++frame) {
    Step(1, 0.001);
    heardSample = firstHeard();
    if (heardSample >= 0 && device_->HeardSample() >= heardSample) heardAt = device_->Now();
  }
  ASSERT_GT(heardAt, 0) << "the click is heard";
  const double lead = 0.225;
  while (device_->Now() < heardAt + lead - 1e-9) Step(1, 0.001);
  screen_->OnClickButtonTouchNote();
  const double latencyMs = (heardAt - startFrameTime) * 1000;
  EXPECT_GT(latencyMs, 1);
  EXPECT_LE(std::abs(std::stoi(TapText()) - latencyMs), 1.5) << TapText() << " vs " << latencyMs;
}

}  // namespace
}  // namespace tapline::testing
