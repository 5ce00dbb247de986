// What the player hears of a loop stage, measured on the captured output of the
// virtual device: tracks of exactly one loop join without a hole, every loop
// lasts exactly its samples, the characters' timelines follow the sound of
// their tracks, and the beat counters and the time ring show the loop heard.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/time.h"
#include "engine/ui/ui_image.h"
#include "tests/game/modes/loop/heard_loop_display.h"
#include "tests/game/modes/loop/loop_stage_fixture.h"
#include "tests/support/marked_tracks.h"
#include "tests/support/timed_dancer.h"

namespace tapline {
namespace {

constexpr int kRate = 48000;
// 300 / 4.8 is 62.5 loops over the run in the five-minute test, which is where its demand for at
// least 60 starts per track comes from.
constexpr int kLoopFrames = 230400;  // 4.8 s
constexpr int kTracks = 7;
constexpr double kSeconds = 300;

// One way of cutting time into frames. Each test runs once per pacing, so a result that depends on
// the frame length shows up under at least one of them.
struct Pacing {
  const char* name;
  double frame;  // seconds; 0: random frames of 1-50 ms
  // Seconds, handed to the virtual device as its jitterSeconds.
  double jitter;
};

class LoopHeardTest : public testing::LoopStageTest, public ::testing::WithParamInterface<Pacing> {
 protected:
  // The real time at which capture index `index` is heard.
  static double HeardTimeOf(const engine::VirtualAudioDevice& device, int64_t index) {
    // A capture index counts from CaptureStart, while HeardSample counts on the device's own
    // scale, so the index is shifted onto that scale first.
    const double sample = static_cast<double>(device.CaptureStart() + index);
    // Counts back from now: with HeardSample at 480000 and the wanted sample at 432000, the 48000
    // samples between them put the result one second before the current unscaledTime. The answer
    // rests on the clock and the device as they stand at the call, so both must belong to the same
    // moment.
    return engine::Time::State().unscaledTime - (device.HeardSample() - sample) / kRate;
  }

  std::vector<std::unique_ptr<engine::AudioClip>> loops_;
};

TEST_P(LoopHeardTest, WholeLoopTracksJoinWithoutAGapAndTheirTimelinesFollowTheirSound) {
  const Pacing pacing = GetParam();
  engine::VirtualAudioDevice::Config config;
  config.capture = true;
  config.jitterSeconds = pacing.jitter;
  const engine::VirtualAudioDevice& device = engine::AudioSystem::Current().UseVirtualDevice(config);
  ASSERT_EQ(device.Format().sampleRate, kRate);
  StartStage();
  // Times are seconds into the loop. All lie below 4.8, so each entry falls due once in every
  // loop.
  const std::vector<AnimationData> timeline{{"hop", 0}, {"spin", 1.2f}, {"clap", 2.4f}, {"bow", 4.2f}};
  for (int i = 0; i < kTracks; ++i) {
    // Every track gets samples marked with its own index, which lets ReadMarkedTracks tell the
    // seven apart in the summed output.
    loops_.push_back(engine::AudioClip::Create("Loop" + std::to_string(i), 1, kRate,
                                               engine::testing::MarkedTrackSamples(i, kLoopFrames)));
    // A clip count of 0 makes Template leave musicLoop unset; the marked clip is put in by hand
    // instead.
    auto* dancer = Template<testing::TimedDancer>("Dancer" + std::to_string(i), 0);
    dancer->musicLoop = MusicLoopData{{engine::Ref<engine::AudioClip>(loops_.back().get())}, 4.8f};
    dancer->animationDatas = timeline;
    Place(dancer, i);
  }

  // The fixed seed repeats the same random frames on each run, so a failure can be reproduced.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> randomFrame(0.001, 0.050);
  for (double run = 0; run < kSeconds;) {
    const double frame = pacing.frame > 0 ? pacing.frame : randomFrame(random);
    Step(1, frame);
    run += frame;
  }

  int inexact = 0;
  const std::vector<engine::testing::MarkedTrack> tracks =
      engine::testing::ReadMarkedTracks(device.Captured(), kTracks, &inexact);
  EXPECT_EQ(inexact, 0) << "every captured frame is an exact sum of the tracks' samples";
  for (int i = 0; i < kTracks; ++i) {
    SCOPED_TRACE("track " + std::to_string(i));
    const engine::testing::MarkedTrack& track = tracks[static_cast<size_t>(i)];
    // Two loops fewer than the 62.5 that fit, leaving room for the start and for sound still
    // waiting at the end.
    ASSERT_GE(track.starts.size(), 60u) << "5 minutes of 4.8 s loops";
    EXPECT_EQ(track.gaps, 0) << track.silentFrames << " silent frames after the first start";
    // Both begin at the expected length and can only move away from it: one loop of 230399 frames
    // lowers shortest, one of 230401 raises longest, and either fails its check below.
    int64_t shortest = kLoopFrames, longest = kLoopFrames;
    for (size_t k = 1; k < track.starts.size(); ++k) {
      shortest = std::min(shortest, track.starts[k] - track.starts[k - 1]);
      longest = std::max(longest, track.starts[k] - track.starts[k - 1]);
    }
    EXPECT_EQ(shortest, kLoopFrames);
    EXPECT_EQ(longest, kLoopFrames) << "every loop lasts exactly its samples";
    EXPECT_EQ(track.starts.front(), tracks[0].starts.front()) << "all tracks begin on one sample";

    // Each entry's animation starts when its time into the loop is heard on the
    // track.
    const auto* dancer =
        dynamic_cast<const testing::TimedDancer*>(slots[static_cast<size_t>(i)]->character.Get());
    // Slots copy their templates, so the recorded starts are read from the slot's own character
    // and not from the template made above.
    ASSERT_NE(dancer, nullptr);
    double worst = 0;
    size_t compared = 0;
    // The last start is left out because the run may end in the middle of its loop.
    for (size_t k = 0; k + 1 < track.starts.size(); ++k) {
      const double loopHeard = HeardTimeOf(device, track.starts[k]);
      for (size_t e = 0; e < timeline.size(); ++e) {
        // The starts form one flat list with four entries a loop: "spin" (e = 1) of the third loop
        // (k = 2) is at 2 * 4 + 1 = 9. A single missing or extra start shifts all later ones and
        // shows as a large error.
        const size_t at = k * timeline.size() + e;
        if (at >= dancer->started.size()) break;
        worst = std::max(worst, std::abs(dancer->started[at] - (loopHeard + timeline[e].time)));
        ++compared;
      }
    }
    // Keeps the timing check from passing on nothing: with an empty list, worst would stay 0. 61
    // starts ask for 240 comparisons.
    EXPECT_GE(compared, 4 * (track.starts.size() - 1));
    EXPECT_LT(worst * 1000, 1.0) << "ms between an animation's start and its heard instant, at worst";
  }
}

TEST_P(LoopHeardTest, TheBeatCountersAndTheRingShowTheLoopThatIsHeard) {
  const Pacing pacing = GetParam();
  engine::VirtualAudioDevice::Config config;
  config.capture = true;
  config.jitterSeconds = pacing.jitter;
  const engine::VirtualAudioDevice& device = engine::AudioSystem::Current().UseVirtualDevice(config);
  StartStage();
  auto* ring = engine::GameObject::Create("Ring")->AddComponent<engine::UiImage>();
  clock->timeBar = ring;
  loops_.push_back(
      engine::AudioClip::Create("Loop", 1, kRate, engine::testing::MarkedTrackSamples(0, kLoopFrames)));
  auto* dancer = Template<testing::TimedDancer>("Dancer", 0);
  dancer->musicLoop = MusicLoopData{{engine::Ref<engine::AudioClip>(loops_.back().get())}, 4.8f};
  Place(dancer, 0);

  // Frames are noted while the stage runs and judged afterwards, since the heard loop starts are
  // known only once the capture has been read.
  testing::HeardLoopDisplay display(*clock, *ring);
  std::mt19937 random(11);
  std::uniform_real_distribution<double> randomFrame(0.001, 0.050);
  // 30 / 4.8 gives 6.25 loops, enough for the five starts required below.
  for (double run = 0; run < 30;) {
    const double frame = pacing.frame > 0 ? pacing.frame : randomFrame(random);
    Step(1, frame);
    run += frame;
    // Comes after the step, so it sees the counters and the ring as that frame left them.
    display.Watch();
  }

  int inexact = 0;
  const std::vector<engine::testing::MarkedTrack> tracks =
      engine::testing::ReadMarkedTracks(device.Captured(), 1, &inexact);
  ASSERT_GE(tracks[0].starts.size(), 5u);
  std::vector<double> heardStarts;
  // Converted after the last step, so all starts are measured from one and the same current time.
  for (int64_t start : tracks[0].starts) heardStarts.push_back(HeardTimeOf(device, start));
  const testing::HeardLoopDisplay::Errors errors = display.Against(heardStarts);
  EXPECT_EQ(errors.wrongSteps, 0) << "frames whose step counter is not the heard one, of "
                                  << display.Frames();
  // A 4.8 s loop has eight beats of 0.6 s. Six heard starts enclose five whole loops, hence at
  // least 40 redraws; the last loop may be cut short and is not counted.
  EXPECT_GE(errors.redraws, 8 * (heardStarts.size() - 1)) << "a redraw on every beat";
  EXPECT_EQ(errors.wrongTurns, 0) << "redraws filling the wrong way, of " << errors.redraws;
  EXPECT_LT(errors.ringMaxMs, 1.0)
      << "ms between the ring's time and the heard time at its redraws, at worst";
}

// A frame of 0 selects the random lengths, and that pacing alone adds jitter, 3 ms. The name
// becomes the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Pacings, LoopHeardTest,
                         ::testing::Values(Pacing{"30Hz", 1.0 / 30, 0}, Pacing{"60Hz", 1.0 / 60, 0},
                                           Pacing{"120Hz", 1.0 / 120, 0}, Pacing{"random", 0, 0.003}),
                         [](const ::testing::TestParamInfo<Pacing>& info) { return info.param.name; });

}  // namespace
}  // namespace tapline
