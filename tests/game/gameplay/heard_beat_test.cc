// Notes on the heard beat, on a virtual audio device whose listener hears later than the device reports
// (a wireless headset): both calibration screens, driven by a player who taps on what is heard, measure
// that latency and agree; the next play then brings every note to the perfect line on its heard beat and
// judges a press on that beat at 0, at any block size, frame rate and callback jitter. What is heard is
// read from the device's captured sound, never from the game's own clock.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/home/setting_adjust_latency_audio_controller.h"
#include "game/menus/home/setting_controller.h"
#include "game/menus/home/setting_music_delay_controller.h"
#include "game/ui/popups/popup_templates.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/game/gameplay/heard_beat_support.h"
#include "tests/game/menus/home/calibration_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

struct HeardCase {
  double latencyMs;  // heard after the reported latency
  int blockFrames;
  double frameMs;
  double jitterMs;
};

std::string CaseName(const ::testing::TestParamInfo<HeardCase>& info) {
  const HeardCase& c = info.param;
  return "Latency" + std::to_string(static_cast<int>(c.latencyMs)) + "Block" + std::to_string(c.blockFrames) +
         "Frame" + std::to_string(static_cast<int>(std::lround(c.frameMs * 100))) + "Jitter" +
         std::to_string(static_cast<int>(c.jitterMs));
}

std::vector<HeardCase> AllCases() {
  std::vector<HeardCase> cases;
  for (double latency : {0.0, 21.0, 43.0, 100.0, 400.0})
    for (int block : {256, 1024, 4096})
      for (double frame : {1.0, 1000.0 / 120, 1000.0 / 60, 1000.0 / 30})
        for (double jitter : {0.0, 9.0}) cases.push_back({latency, block, frame, jitter});
  return cases;
}

// The chart's player notes and the song's beats: far enough apart that a tap 400 ms late is still
// nearest its own beat.
const std::vector<float> kBeats = {2.0f, 3.2f, 4.4f};

class HeardBeatTest : public engine::testing::WorldTest, public ::testing::WithParamInterface<HeardCase> {
 protected:
  HeardBeatTest() {
    const HeardCase& c = GetParam();
    engine::VirtualAudioDevice::Config config;
    config.format = {48000, c.blockFrames, 2 * c.blockFrames};
    config.jitterSeconds = c.jitterMs / 1000;
    config.capture = true;
    config.unreportedLatencySeconds = c.latencyMs / 1000;
    device_ = &engine::AudioSystem::Current().UseVirtualDevice(config);
    listener_ = std::make_unique<PulseListener>(*device_);
    frame_ = c.frameMs / 1000;
    RegisterPopupContent();
  }

  void Frame() {
    Step(1, frame_);
    listener_->Scan();
  }
  // Steps until `taps` taps, each a press stamped at the heard instant of the next pulse and its release,
  // have reached `tap` (the screen's tap handler, run at the release as a click).
  template <class Tap>
  void TapOnThePulses(size_t taps, Tap tap) {
    engine::InputState& input = engine::Input::State();
    const size_t first = listener_->Heard().size();
    size_t pressed = 0;
    for (int i = 0; i < static_cast<int>(12 / frame_) && pressed < taps; ++i) {
      const double start = engine::Time::State().unscaledTime + frame_;
      const bool due =
          first + pressed < listener_->Heard().size() && listener_->Heard()[first + pressed] <= start;
      if (due) input.PushKeyDown(engine::KeyCode::Space, listener_->Heard()[first + pressed]);
      Frame();
      if (!due) continue;
      input.PushKeyUp(engine::KeyCode::Space);
      Frame();
      tap();
      ++pressed;
    }
    ASSERT_EQ(pressed, taps) << "not every pulse was heard";
  }

  float CalibrateOnTheLatencyScreen() {
    auto* screen = PlaceCalibrationScreen<SettingAdjustLatencyAudioController>(kLatencyScreenPath);
    click_ = PulseClip("click", {0}, 0.05f);
    screen->clip = click_.get();
    screen->GetGameObject()->SetActive(true);
    TapOnThePulses(4, [screen] { screen->OnClickButtonTouchNote(); });
    screen->ApplyMeasuredOffset();
    screen->OnClickButtonDone();
    return SettingController::GetTimeNoteDelay("");
  }

  float CalibrateOnTheMusicDelayScreen() {
    auto* level = engine::GameObject::Create("Level")->AddComponent<LevelController>();
    level->listSongAll = {TutorialSong()};
    std::vector<ChartNote> notes;
    for (float beat : kBeats) notes.push_back({beat, 0});
    tutorialMusic_ = PulseClip("tutorial", kBeats, 6);
    tutorialChart_ = RegisterTutorialStage(SectionChart(notes), tutorialMusic_.get());
    auto* screen = PlaceCalibrationScreen<SettingMusicDelayController>(kMusicDelayScreenPath);
    screen->GetGameObject()->SetActive(true);
    for (int i = 0; i < 60 && !screen->isLoaded; ++i) Frame();
    EXPECT_TRUE(screen->isLoaded);
    if (!screen->isLoaded) return NAN;
    screen->musicPlayer->instrumentalSource->SetVolume(1);
    screen->StartChecking();
    TapOnThePulses(kBeats.size(), [screen] { screen->HandleTouchInput(); });
    screen->ApplyOffsetTimeToSlider();
    screen->SaveOffsetTime();
    screen->GetGameObject()->SetActive(false);
    engine::Destroy(level->GetGameObject());
    return SettingController::GetTimeNoteDelay("");
  }

  engine::VirtualAudioDevice* device_ = nullptr;
  std::unique_ptr<PulseListener> listener_;
  double frame_ = 1.0 / 60;
  EditedOutput output_{""};
  std::unique_ptr<engine::AudioClip> click_;
  std::unique_ptr<engine::AudioClip> tutorialMusic_;
  std::unique_ptr<engine::TextAsset> tutorialChart_;
};

TEST_P(HeardBeatTest, BothScreensMeasureTheLatencyAndNotesThenLandOnTheHeardBeat) {
  const HeardCase& c = GetParam();
  const float byLatencyScreen = CalibrateOnTheLatencyScreen();
  EXPECT_NEAR(byLatencyScreen, c.latencyMs, 1) << "the latency screen";
  const float byMusicDelayScreen = CalibrateOnTheMusicDelayScreen();
  EXPECT_NEAR(byMusicDelayScreen, c.latencyMs, 1) << "the music delay screen";
  EXPECT_NEAR(byLatencyScreen, byMusicDelayScreen, 1) << "the two screens";

  // The next play takes the stored delay.
  GameplayScene scene;
  Song song;
  song.id = "test";
  std::vector<ChartNote> notes;
  for (size_t i = 0; i < kBeats.size(); ++i) notes.push_back({kBeats[i], static_cast<int>(i % 4)});
  const size_t songPulses = listener_->Heard().size();
  scene.StartSong(song, SectionChart(notes), 6, PulseClip("song", kBeats, 6));
  ASSERT_FLOAT_EQ(scene.controller->noteTimeDelay, byMusicDelayScreen) << "the value stored last";
  OnBeatPlayer player(*scene.controller, *listener_, kBeats, songPulses);
  for (int i = 0; i < static_cast<int>(12 / frame_) && !player.Done(); ++i) player.Step(frame_);
  ASSERT_TRUE(player.Done()) << "not every beat was heard";
  // The note of the first heard pulse of the song is the chart's first.
  ASSERT_EQ(player.Notes().size(), kBeats.size());
  size_t i = 0;
  for (const auto& [start, note] : player.Notes()) {
    SCOPED_TRACE(start);
    const double heard = listener_->Heard()[songPulses + i++];
    EXPECT_NEAR((note.crossedAt - heard) * 1000, 0, 1) << "the perfect-line crossing against the heard beat";
    EXPECT_NEAR(note.judgedOffset * 1000, 0, 1) << "the press on the heard beat";
    EXPECT_EQ(note.judgement, JudgementState::PERFECT);
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, HeardBeatTest, ::testing::ValuesIn(AllCases()), CaseName);

// Over minutes of song the notes stay on the heard beat: frame steps summed in single precision would
// have carried the container and the play time milliseconds away from the song clock by the end.
class LongSongTest : public engine::testing::WorldTest, public ::testing::WithParamInterface<int> {};

TEST_P(LongSongTest, NotesLateInALongSongStillCrossOnTheHeardBeat) {
  constexpr float kSongSeconds = 180;
  engine::VirtualAudioDevice::Config config;
  config.capture = true;
  config.jitterSeconds = 0.004;
  auto& device = engine::AudioSystem::Current().UseVirtualDevice(config);
  PulseListener listener(device);
  const double frame = 1.0 / GetParam();
  const std::vector<float> beats = {2.0f, 120.4f, 171.3f, 176.05f};
  std::vector<ChartNote> notes;
  for (size_t i = 0; i < beats.size(); ++i) notes.push_back({beats[i], static_cast<int>(i % 4)});
  GameplayScene scene;
  Song song;
  song.id = "test";
  scene.StartSong(song, SectionChart(notes), kSongSeconds, PulseClip("song", beats, kSongSeconds));
  const size_t first = listener.Heard().size();
  OnBeatPlayer player(*scene.controller, listener, beats, first);
  for (int i = 0; i < static_cast<int>((kSongSeconds + 5) / frame) && !player.Done(); ++i) player.Step(frame);
  ASSERT_TRUE(player.Done()) << "not every beat was heard";
  ASSERT_EQ(player.Notes().size(), beats.size());
  size_t i = 0;
  for (const auto& [start, note] : player.Notes()) {
    SCOPED_TRACE(start);
    EXPECT_NEAR((note.crossedAt - listener.Heard()[first + i++]) * 1000, 0, 1) << "the crossing";
    EXPECT_NEAR(note.judgedOffset * 1000, 0, 1) << "the judged offset";
  }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, LongSongTest, ::testing::Values(30, 60, 120, 144),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "Hz";
                         });

}  // namespace
}  // namespace tapline::testing
