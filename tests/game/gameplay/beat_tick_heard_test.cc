// A stage's beat effects against the heard beat: a song whose music pulses on every beat, on the capturing
// virtual device with callback jitter, in frames a quarter longer or shorter than 1/hz at random. A stage
// animation the song clock triggers each beat, a scale pulse it ticks and the shipped GIF character's dance:
// each start of the animation (the frame's time less what it had run by then), the start the pulse's scale
// shows in each frame and each dance pose's GIF start must be the instant its beat is heard, and each frame
// of a dance GIF must change at that beat plus the frame's place in the GIF, whatever the frame rate: a tick
// comes in the first frame after the beat, so without its phase an effect would start up to a frame off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "game/stage/character_gif.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/game/gameplay/heard_beat_support.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

constexpr float kSongSeconds = 20;
constexpr float kBeat = 0.5f;  // the section chart's 120 bpm
constexpr double kLine = 0.001;

const engine::VirtualAudioDevice& CapturingDevice() {
  engine::VirtualAudioDevice::Config config;
  config.capture = true;
  config.jitterSeconds = 0.004;
  return engine::AudioSystem::Current().UseVirtualDevice(config);
}

class BeatTickHeardTest : public engine::testing::WorldTest, public ::testing::WithParamInterface<int> {
 protected:
  BeatTickHeardTest() : listener_(CapturingDevice()) {
    for (float beat = 1; beat < kSongSeconds - 4; beat += kBeat) beats_.push_back(beat);
  }

  void StartSong() {
    song_.id = "test";
    scene_.StartSong(song_, SectionChart({{beats_.back(), 0}}), kSongSeconds,
                     PulseClip("song", beats_, kSongSeconds));
  }
  // Plays the song to its end in frames of 1/hz on average, `watch` called after each.
  template <class Watch>
  void Play(Watch watch) {
    const double frame = 1.0 / GetParam();
    std::mt19937 random(GetParam());
    std::uniform_real_distribution<double> spread(0.75, 1.25);
    for (double run = 0; run < kSongSeconds - 1;) {
      const double seconds = frame * spread(random);
      Step(1, seconds);
      run += seconds;
      listener_.Scan();
      watch();
    }
    ASSERT_GE(listener_.Heard().size(), beats_.size()) << "the song's pulses were heard";
  }
  // How far the starts a heard pulse of the song times lie from their pulses, in seconds.
  struct Offs {
    double worst = 0, sum = 0;
    size_t count = 0;
    double Mean() const { return count ? sum / static_cast<double>(count) : 0; }
  };
  Offs FromHeard(const std::vector<double>& starts) const {
    Offs offs;
    for (double start : starts) {
      if (!OnTheSong(start)) continue;
      const double off = std::abs(listener_.FromNearestHeard(start));
      offs.worst = std::max(offs.worst, off);
      offs.sum += off;
      ++offs.count;
    }
    return offs;
  }
  // Whether a start is one a heard pulse of the song times: the beats the scene clock times before the song
  // is heard, and those after its last pulse, have no pulse to meet.
  bool OnTheSong(double start) const {
    const std::vector<double>& heard = listener_.Heard();
    const double songFirst = heard[heard.size() - beats_.size()];
    return start >= songFirst - kBeat / 2 && start <= heard.back() + kBeat / 2;
  }

  PulseListener listener_;
  std::vector<float> beats_;
  GameplayScene scene_;
  Song song_;
};

TEST_P(BeatTickHeardTest, AnAnimationStartedByABeatStartsWhenTheBeatIsHeard) {
  StartSong();
  BeatEffect effect(*scene_.controller->musicController);
  ScalePulse pulse(*scene_.controller->musicController);
  ASSERT_NO_FATAL_FAILURE(Play([&] {
    effect.Watch();
    pulse.Watch(listener_);
  }));

  const Offs starts = FromHeard(effect.Starts());
  EXPECT_GE(starts.count, beats_.size()) << "an animation for every heard beat";
  EXPECT_LT(starts.worst * 1000, kLine * 1000)
      << "ms between an animation's start and its heard beat, at worst (mean " << starts.Mean() * 1000
      << " ms)";

  double worstPulse = 0;
  const double songFirst = listener_.Heard()[listener_.Heard().size() - beats_.size()];
  for (double start : pulse.Starts())
    if (start >= songFirst - kBeat / 2)
      worstPulse = std::max(worstPulse, std::abs(listener_.FromNearestHeard(start)));
  EXPECT_GE(pulse.Starts().size(), beats_.size()) << "the pulse seen growing after every heard beat";
  EXPECT_LT(worstPulse * 1000, kLine * 1000)
      << "ms between the pulse's shown start and its heard beat, at worst";
}

TEST_P(BeatTickHeardTest, EachGifDanceFrameChangesWhenItsBeatIsHeard) {
  CharacterGif* dancer = ShippedGifDancer("Vex", [this] { Step(); });
  ASSERT_NE(dancer, nullptr) << "the shipped GIF character loads";
  ASSERT_TRUE(dancer->danceIdle) << "the description has both dance poses";
  StartSong();
  scene_.controller->musicController->Add(dancer->GetGameObject());
  DanceWatch watch;
  ASSERT_NO_FATAL_FAILURE(Play([&] { watch.Watch(*dancer); }));

  const Offs poses = FromHeard(watch.Starts());
  // A pose every beatsPerIdle beats of the song.
  EXPECT_GE(poses.count, beats_.size() / dancer->BeatsPerIdle() - 1) << "a dance pose on the song's beats";
  EXPECT_LT(poses.worst * 1000, kLine * 1000)
      << "ms between a pose's start and its heard beat, at worst (mean " << poses.Mean() * 1000 << " ms)";
  int checked = 0, off = 0;
  for (const DanceWatch::Seen& seen : watch.Frames()) {
    if (!OnTheSong(seen.start)) continue;
    ++checked;
    off += !DanceWatch::AsTheBeatAsks(seen, seen.start + listener_.FromNearestHeard(seen.start), kLine);
  }
  EXPECT_GT(checked, 0);
  EXPECT_EQ(off, 0) << "frames of " << checked << " showing another GIF frame than the heard beat asks for";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, BeatTickHeardTest, ::testing::Values(30, 60, 120),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "Hz";
                         });

}  // namespace
}  // namespace tapline::testing
