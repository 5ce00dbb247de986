// A stage's beat effects against the heard beat: a song whose music pulses on every beat, on the capturing
// virtual device with callback jitter, a stage animation the song clock triggers each beat and a scale
// pulse it ticks. Each start of the animation (the frame's time less what it had run by then), and the
// start the pulse's scale shows in each frame, must be the instant its beat is heard, whatever the frame
// rate: a tick comes in the first frame after the beat, so without its phase an effect would start up to a
// frame off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/game/gameplay/heard_beat_support.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

constexpr float kSongSeconds = 20;
constexpr float kBeat = 0.5f;  // the section chart's 120 bpm
class BeatTickHeardTest : public engine::testing::WorldTest, public ::testing::WithParamInterface<int> {};

TEST_P(BeatTickHeardTest, AnAnimationStartedByABeatStartsWhenTheBeatIsHeard) {
  engine::VirtualAudioDevice::Config config;
  config.capture = true;
  config.jitterSeconds = 0.004;
  PulseListener listener(engine::AudioSystem::Current().UseVirtualDevice(config));
  const double frame = 1.0 / GetParam();  // on average
  std::vector<float> beats;
  for (float beat = 1; beat < kSongSeconds - 4; beat += kBeat) beats.push_back(beat);

  GameplayScene scene;
  Song song;
  song.id = "test";
  scene.StartSong(song, SectionChart({{beats.back(), 0}}), kSongSeconds,
                  PulseClip("song", beats, kSongSeconds));
  BeatEffect effect(*scene.controller->musicController);
  ScalePulse pulse(*scene.controller->musicController);
  // Frames a quarter longer or shorter at random, so that the beats fall at every phase of a frame.
  std::mt19937 random(GetParam());
  std::uniform_real_distribution<double> spread(0.75, 1.25);
  for (double run = 0; run < kSongSeconds - 1;) {
    const double seconds = frame * spread(random);
    Step(1, seconds);
    run += seconds;
    listener.Scan();
    effect.Watch();
    pulse.Watch(listener);
  }

  const std::vector<double>& heard = listener.Heard();
  ASSERT_GE(heard.size(), beats.size()) << "the song's pulses were heard";
  const double songFirst = heard[heard.size() - beats.size()];
  double worst = 0;
  size_t compared = 0;
  double sum = 0;
  for (double start : effect.Starts()) {
    // The beats the scene clock times before the song is heard, and those after its last pulse, have no
    // pulse to meet.
    if (start < songFirst - kBeat / 2 || start > heard.back() + kBeat / 2) continue;
    const double off = std::abs(listener.FromNearestHeard(start));
    worst = std::max(worst, off);
    sum += off;
    ++compared;
  }
  EXPECT_GE(compared, beats.size()) << "an animation for every heard beat";
  EXPECT_LT(worst * 1000, 1.0) << "ms between an animation's start and its heard beat, at worst (mean "
                               << sum / static_cast<double>(compared) * 1000 << " ms)";

  double worstPulse = 0;
  for (double start : pulse.Starts())
    if (start >= songFirst - kBeat / 2)
      worstPulse = std::max(worstPulse, std::abs(listener.FromNearestHeard(start)));
  EXPECT_GE(pulse.Starts().size(), beats.size()) << "the pulse seen growing after every heard beat";
  EXPECT_LT(worstPulse * 1000, 1.0) << "ms between the pulse's shown start and its heard beat, at worst";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, BeatTickHeardTest, ::testing::Values(30, 60, 120),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "Hz";
                         });

}  // namespace
}  // namespace tapline::testing
