// The song time is the position of the sample being heard: these tests play ramps, whose every sample
// says which clip frame it is, into the capturing virtual device, and compare what a source reports
// with what the device is playing at that moment, frame by frame.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "tests/engine/audio/audio_world_test.h"

namespace engine {
namespace {

constexpr int kClipRate = 44100;
constexpr double kTolerance = 0.001;  // seconds

class AudioSyncTest : public testing::AudioWorldTest {
 protected:
  // When each ramp in the captured sound was heard, real seconds on the frame clock: each starts from
  // silence at its first frame.
  static std::vector<double> HeardOnsets(const VirtualAudioDevice& device) {
    std::vector<double> heard;
    const std::vector<float>& captured = device.Captured();
    for (size_t i = 1; 2 * i < captured.size(); ++i) {
      if (captured[2 * i] <= 0 || captured[2 * (i - 1)] > 0) continue;
      EXPECT_LT(testing::RampFrame(captured[2 * i]), 1.5) << "the clip's first frame is heard first";
      const double sample = static_cast<double>(device.CaptureStart()) + static_cast<double>(i);
      heard.push_back(Time::State().unscaledTime - (device.HeardSample() - sample) / kRate);
    }
    return heard;
  }

  double ClipStep(const AudioSource& source) const { return source.Pitch() * kClipRate / double(kRate); }

  // Runs frames of jittered length for `seconds` of frame time. Every frame, the source's time must not
  // go back and must be within a millisecond of the heard position, except that after a start or seek
  // it may still read `hold` exactly, until its first sample is heard.
  void PlayInSync(AudioSource& source, double seconds, std::optional<float> hold = std::nullopt) {
    float previous = source.Time();
    bool holding = hold.has_value();
    double held = 0;
    for (double elapsed = 0; elapsed < seconds;) {
      const double frame = JitteredFrame();
      world_->Step(frame);
      elapsed += frame;
      ASSERT_TRUE(source.IsPlaying());
      const float time = source.Time();
      ASSERT_GE(time, previous) << "went back at " << elapsed << " s";
      previous = time;
      if (holding && time == *hold) {
        held += frame;
        ASSERT_LT(held, 0.1) << "held longer than the output latency";
        continue;
      }
      holding = false;
      const auto heard = HeardRampFrame(ClipStep(source));
      ASSERT_TRUE(heard.has_value()) << "silence at " << elapsed << " s while playing";
      ASSERT_NEAR(time, *heard / kClipRate, kTolerance) << "at " << elapsed << " s";
    }
  }
};

TEST_F(AudioSyncTest, ReportedTimeIsTheHeardSampleThroughAWholeSong) {
  UseDevice(/*jitterSeconds=*/0.003, /*seed=*/7);
  AudioSource* song = MakeSource(Keep(testing::RampClip("song", kClipRate, int64_t{kClipRate} * 180)));
  for (int i = 0; i < 120; ++i) world_->Step(JitteredFrame());  // the audio clock settles from start-up

  song->Play();
  PlayInSync(*song, 179.0, 0.0f);
  float last = song->Time();
  for (int i = 0; i < 600 && song->IsPlaying(); ++i) {
    world_->Step(JitteredFrame());
    if (!song->IsPlaying()) break;
    ASSERT_GE(song->Time(), last);
    last = song->Time();
    if (const auto heard = HeardRampFrame(ClipStep(*song))) {
      ASSERT_NEAR(last, *heard / kClipRate, kTolerance);
    }
  }
  EXPECT_GT(last, 179.95f) << "played to the end";
  EXPECT_FALSE(song->IsPlaying()) << "a clip that ends stops its source";
  EXPECT_EQ(song->Time(), 0.0f);
}

TEST_F(AudioSyncTest, PauseSeekAndPitchKeepTheTimeExact) {
  UseDevice(0.002, 3);
  AudioSource* song = MakeSource(Keep(testing::RampClip("song", kClipRate, int64_t{kClipRate} * 40)));
  for (int i = 0; i < 120; ++i) world_->Step(JitteredFrame());
  song->Play();
  PlayInSync(*song, 1.5, 0.0f);

  // Pause freezes the time at what was last reported, and the sound stops.
  const float paused = song->Time();
  song->Pause();
  EXPECT_EQ(song->Time(), paused);
  for (int i = 0; i < 30; ++i) {
    world_->Step(JitteredFrame());
    ASSERT_FALSE(song->IsPlaying());
    ASSERT_EQ(song->Time(), paused);
  }
  EXPECT_FALSE(HeardRampFrame(ClipStep(*song)).has_value()) << "a paused source is silent";

  // Resuming plays on from the very sample that was reported at the pause.
  song->UnPause();
  EXPECT_EQ(song->Time(), paused);
  PlayInSync(*song, 1.0, paused);

  // A seek reads the target at once, forwards and back, and the target is what is then heard.
  for (float target : {12.5f, 3.25f, 3.25f}) {
    song->SetTime(target);
    EXPECT_EQ(song->Time(), target);
    PlayInSync(*song, 0.8, target);
  }

  // A change of pitch is a change of speed with no jump: the time stays on the heard sample throughout.
  for (float pitch : {1.5f, 0.5f, 1.0f}) {
    song->SetPitch(pitch);
    PlayInSync(*song, 0.5);
    const float from = song->Time();
    const double start = device_->Now();
    PlayInSync(*song, 1.0);
    EXPECT_NEAR((song->Time() - from) / (device_->Now() - start), pitch, 0.002) << "pitch " << pitch;
  }
}

// An instrumental and a vocal track must stay in sample step: started, moved and sped up in the same
// frame, they change on the same mixer sample even when the device takes a block between the two calls,
// as its own thread may.
TEST_F(AudioSyncTest, SourcesChangedInOneFrameChangeOnTheSameSample) {
  VirtualAudioDevice& device = UseDevice();
  const int64_t frames = kClipRate * 10;
  // The instrumental ramp on the left channel only, the vocal one on the right only.
  std::vector<float> left(static_cast<size_t>(frames * 2)), right(left.size());
  for (int64_t i = 0; i < frames; ++i)
    left[2 * i] = right[2 * i + 1] = static_cast<float>((i + 1) / testing::kRampScale);
  AudioSource* instrumental = MakeSource(Keep(AudioClip::Create("inst", 2, kClipRate, left)), "inst");
  AudioSource* vocal = MakeSource(Keep(AudioClip::Create("voice", 2, kClipRate, right)), "voice");
  Step(30);

  auto together = [&](auto change) {
    change(*instrumental);
    device.Advance(0.03);  // the device renders between the two calls
    change(*vocal);
    Step(40);
    EXPECT_EQ(instrumental->Time(), vocal->Time());
  };
  together([](AudioSource& s) { s.Play(); });
  together([](AudioSource& s) { s.SetTime(4.0f); });
  together([](AudioSource& s) { s.SetPitch(1.25f); });
  together([](AudioSource& s) { s.Pause(); });
  together([](AudioSource& s) { s.UnPause(); });

  const auto& captured = device.Captured();
  int64_t sounding = 0;
  for (size_t i = 0; i + 1 < captured.size(); i += 2) {
    ASSERT_EQ(captured[i], captured[i + 1]) << "tracks apart at mixer frame " << i / 2;
    if (captured[i] > 0) ++sounding;
  }
  EXPECT_GT(sounding, kRate * 2) << "both tracks were heard";
}

// A stall of the output halts what is heard: the time may run on by no more than the clock's allowance
// of a block and a half past the last callback, must never go back, and is back on the heard sample
// shortly after the stall.
TEST_F(AudioSyncTest, AStalledDeviceNeitherRunsOnNorGoesBack) {
  VirtualAudioDevice& device = UseDevice(0.002, 5);
  AudioSource* song = MakeSource(Keep(testing::RampClip("song", kClipRate, int64_t{kClipRate} * 30)));
  Step(60);
  song->Play();
  PlayInSync(*song, 2.0, 0.0f);

  device.SimulateStall(0.4);
  const double block = device.Format().blockFrames / double(kRate);
  float previous = song->Time();
  double elapsed = 0;
  for (; elapsed < 1.2; elapsed += 1 / 60.0) {
    world_->Step(1 / 60.0);
    ASSERT_GE(song->Time(), previous);
    previous = song->Time();
    const auto heard = HeardRampFrame(ClipStep(*song));
    ASSERT_TRUE(heard.has_value());
    ASSERT_NEAR(song->Time(), *heard / kClipRate, 1.5 * block + kTolerance) << "at " << elapsed << " s";
  }
  PlayInSync(*song, 2.0);
}

// A sound scheduled on the heard clock is heard at the instant asked for, to the sample the clock can
// tell, at any block size, reported latency, callback jitter and frame length, as the source's clip and
// as a one-shot; its first heard sample is the clip's first. The truth is the device's own playback.
TEST_F(AudioSyncTest, AScheduledSoundIsHeardAtTheInstantAskedFor) {
  struct Row {
    int block;
    double latencyMs;
    double frameMs;
    double jitterMs;
  };
  std::vector<Row> rows;
  for (int block : {256, 1024, 4096})
    for (double latency : {0.0, 43.0, 400.0})
      for (double frame : {1.0, 1000.0 / 144, 1000.0 / 60, 1000.0 / 30})
        for (double jitter : {0.0, 9.0}) rows.push_back({block, latency, frame, jitter});
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message()
                 << "block " << row.block << ", latency " << row.latencyMs << " ms, frame " << row.frameMs
                 << " ms, jitter " << row.jitterMs << " ms");
    VirtualAudioDevice::Config config;
    config.format = {kRate, row.block, row.block + static_cast<int>(row.latencyMs * kRate / 1000)};
    config.jitterSeconds = row.jitterMs / 1000;
    config.capture = true;
    VirtualAudioDevice& device = AudioSystem::Current().UseVirtualDevice(config);
    AudioSystem& audio = AudioSystem::Current();
    const double frame = row.frameMs / 1000;
    AudioClip* ramp = Keep(testing::RampClip("ramp", kRate, kRate / 10));
    AudioSource* clip = MakeSource(ramp, "clip");
    AudioSource* shots = MakeSource(nullptr, "shots");
    for (double t = 0; t < 4; t += frame) world_->Step(frame);  // the audio clock settles

    // Well ahead, and between samples and frames.
    const double clipAt = Time::State().unscaledTime + 0.6 + 0.37 / kRate;
    const double shotAt = clipAt + 0.2371;
    clip->PlayScheduled(audio.DspTimeHeardAt(clipAt));
    shots->PlayOneShotScheduled(ramp, audio.DspTimeHeardAt(shotAt));
    for (double t = 0; t < 0.59; t += frame) {
      world_->Step(frame);
      if (Time::State().unscaledTime < clipAt - 0.01) {
        ASSERT_EQ(clip->Time(), 0.0f) << "holds its start";
      }
    }
    for (double t = 0; t < 1.0; t += frame) world_->Step(frame);

    const std::vector<double> heard = HeardOnsets(device);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR((heard[0] - clipAt) * 1000, 0, 1) << "the clip";
    EXPECT_NEAR((heard[1] - shotAt) * 1000, 0, 1) << "the one-shot";
    Destroy(clip->GetGameObject());
    Destroy(shots->GetGameObject());
  }
}

// Sounds asked for in the very first frame of the game's device, before its first sample has reached the
// ear, are heard at the instants asked for: the earliest one the device can surely play, and one a quarter
// second later.
struct StartingOutput {
  double latencyMs;
  int block;
};

class DeviceStartSyncTest : public AudioSyncTest, public ::testing::WithParamInterface<StartingOutput> {};

TEST_P(DeviceStartSyncTest, SoundsScheduledAsTheDeviceStartsAreHeardAtTheInstantsAskedFor) {
  const StartingOutput output = GetParam();
  VirtualAudioDevice::Config config;
  config.format = {kRate, output.block, output.block + static_cast<int>(output.latencyMs * kRate / 1000)};
  config.capture = true;
  VirtualAudioDevice& device = AudioSystem::Current().UseVirtualDevice(config);
  AudioSystem& audio = AudioSystem::Current();
  const double frame = 1.0 / 60;
  world_->Step(frame);
  AudioClip* ramp = Keep(testing::RampClip("ramp", kRate, kRate / 10));
  AudioSource* first = MakeSource(ramp, "first");
  AudioSource* second = MakeSource(ramp, "second");
  const double firstAt = audio.ScheduleHorizon(frame);
  const double secondAt = firstAt + 0.25;
  first->PlayScheduled(audio.DspTimeHeardAt(firstAt));
  second->PlayScheduled(audio.DspTimeHeardAt(secondAt));
  for (double t = 0; t < 1.5; t += frame) world_->Step(frame);
  const std::vector<double> heard = HeardOnsets(device);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_NEAR((heard[0] - firstAt) * 1000, 0, 1) << "the first";
  EXPECT_NEAR((heard[1] - secondAt) * 1000, 0, 1) << "the second";
}

INSTANTIATE_TEST_SUITE_P(Outputs, DeviceStartSyncTest,
                         ::testing::Values(StartingOutput{43, 256}, StartingOutput{43, 4096},
                                           StartingOutput{400, 256}, StartingOutput{400, 4096}),
                         [](const ::testing::TestParamInfo<StartingOutput>& info) {
                           return "Latency" + std::to_string(static_cast<int>(info.param.latencyMs)) +
                                  "Block" + std::to_string(info.param.block);
                         });

// A start asked for a time the mixer has already passed plays at once from the clip's first frame, and a
// change of speed before a scheduled start is reached waits for that start.
TEST_F(AudioSyncTest, AScheduledStartInThePastPlaysAtOnceAndAChangeWaitsForAFutureOne) {
  VirtualAudioDevice& device = UseDevice();
  AudioSystem& audio = AudioSystem::Current();
  AudioSource* late = MakeSource(Keep(testing::RampClip("late", kClipRate, kClipRate)), "late");
  Step(60);
  late->PlayScheduled(audio.DspTime() - 0.5);
  Step(1);  // its end hands the start to the mixer, on the next sample it renders
  const int64_t committed = audio.Mixer().RenderedSamples();
  Step(1);
  const auto& captured = device.Captured();
  const auto at = static_cast<size_t>(committed - device.CaptureStart());
  ASSERT_GT(captured.size(), 2 * at + 2);
  EXPECT_EQ(captured[2 * at - 2], 0.0f) << "silent before";
  EXPECT_GT(captured[2 * at], 0.0f) << "sounds from the sample it reached the mixer on";
  EXPECT_LT(testing::RampFrame(captured[2 * at]), 1.5) << "from its first frame";
  late->Stop();

  AudioSource* future = MakeSource(Keep(testing::RampClip("future", kClipRate, kClipRate)), "future");
  const double startsAt = Time::State().unscaledTime + 0.5;
  future->PlayScheduled(audio.DspTimeHeardAt(startsAt));
  Step(3);
  future->SetPitch(2);
  Step(3);
  ASSERT_TRUE(future->HeardTimeOf(0).has_value());
  EXPECT_NEAR(*future->HeardTimeOf(0), startsAt, 5e-4) << "the start stays where it was scheduled";
  EXPECT_NEAR(*future->HeardTimeOf(1), startsAt + 0.5, 5e-4) << "at the new speed from there";
}

}  // namespace
}  // namespace engine
