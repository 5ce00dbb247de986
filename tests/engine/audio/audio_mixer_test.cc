/*
 * Drives AudioMixer directly, with no device in between: voices go in through an Edit() batch,
 * Render() fills interleaved stereo frames, and the floats are compared with sums worked out by
 * hand. The mixer keeps its sample clock and voices from one Render to the next, so the order and
 * size of the calls decide which clip frames are heard.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace engine {
namespace {

// Frame i holds i + 1 on every channel: the mixed value says which frame was read.
std::shared_ptr<const AudioBuffer> Counting(int frames, int channels = 1, int frequency = 48000) {
  auto buffer = std::make_shared<AudioBuffer>();
  buffer->frequency = frequency;
  buffer->channels = channels;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) buffer->samples.push_back(static_cast<float>(i + 1));
  return buffer;
}

std::vector<float> Render(AudioMixer& mixer, int frames) {
  // Filled with -1 so that a sample the mixer leaves unwritten cannot pass for silence.
  std::vector<float> out(static_cast<size_t>(frames) * 2, -1.0f);
  mixer.Render(out.data(), frames, 0);
  return out;
}

TEST(AudioMixerTest, VoicesAddUpWithTheirGainsOnBothChannels) {
  AudioMixer mixer;
  auto mono = std::make_shared<AudioBuffer>(AudioBuffer{48000, 1, std::vector<float>(64, 0.25f)});
  auto stereo = std::make_shared<AudioBuffer>(AudioBuffer{48000, 2, {}});
  auto wide = std::make_shared<AudioBuffer>(AudioBuffer{48000, 4, {}});
  for (int i = 0; i < 64; ++i) {
    stereo->samples.insert(stereo->samples.end(), {0.1f, -0.2f});
    wide->samples.insert(wide->samples.end(), {0.3f, 0.4f, 9.0f, 9.0f});  // channels past two are not heard
  }
  {
    AudioMixer::Batch batch = mixer.Edit();
    EXPECT_NE(batch.Add({mono, 0, 0, 1, false, 0.5f}), 0u);
    batch.Add({stereo, 0, 0, 1, false, 1.0f});
    batch.Add({wide, 0, 0, 1, false, 1.0f});
  }
  mixer.SetMasterGain(2);
  const std::vector<float> out = Render(mixer, 32);
  for (int i = 0; i < 32; ++i) {
    // The left side sums to 0.525 before the master gain and 1.05 after it, so this also requires
    // that the mix is not clamped to 1.
    ASSERT_FLOAT_EQ(out[2 * i], 2 * (0.125f + 0.1f + 0.3f)) << i;
    ASSERT_FLOAT_EQ(out[2 * i + 1], 2 * (0.125f - 0.2f + 0.4f)) << i;
  }
}

TEST(AudioMixerTest, VoicesStartEndAndLoopOnTheirExactSamples) {
  constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
  struct Case {
    const char* name;
    int64_t start;
    double position;
    double step;
    bool loop;
    int64_t end;
    std::vector<std::pair<int, float>> expected;  // mixer sample, value heard there
  };
  // A voice reads frame position + (sample - start) * step, and frame i holds i + 1. At half speed
  // sample 7 falls on 3.5, between the values 4 and 5, hence 4.5. At double speed sample 44 reads
  // 10.25 + 88 = 98.25, hence 99.25, and sample 45 would read 100.25, past the last frame.
  const Case cases[] = {
      {"starts mid-block and runs out", 30, 0, 1, false, kNever, {{29, 0}, {30, 1}, {129, 100}, {130, 0}}},
      {"started earlier: already under way", -10, 0, 1, false, kNever, {{0, 11}, {89, 100}, {90, 0}}},
      {"loops back to the first frame", 0, 90, 1, true, kNever, {{0, 91}, {9, 100}, {10, 1}, {110, 1}}},
      {"falls silent on its end sample", 0, 0, 1, true, 150, {{149, 50}, {150, 0}, {250, 0}}},
      {"half speed interpolates", 0, 0, 0.5, false, kNever, {{0, 1}, {1, 1.5f}, {7, 4.5f}}},
      {"double speed skips", 0, 10.25, 2, false, kNever, {{0, 11.25f}, {2, 15.25f}, {44, 99.25f}, {45, 0}}},
  };
  const auto buffer = Counting(100);
  for (const Case& c : cases) {
    AudioMixer mixer;
    mixer.Edit().Add({buffer, c.start, c.position, c.step, c.loop, 1, c.end});
    std::vector<float> heard;
    for (int block = 0; block < 5; ++block) {
      const std::vector<float> out = Render(mixer, 64);
      for (size_t i = 0; i < out.size(); i += 2) heard.push_back(out[i]);
    }
    for (const auto& [sample, value] : c.expected)
      EXPECT_FLOAT_EQ(heard[sample], value) << c.name << " @" << sample;
    // Only the loop without an end outlasts the 320 samples; of the others the half-speed voice
    // runs longest, 100 / 0.5 = 200 samples.
    EXPECT_EQ(mixer.VoiceCount(), c.loop && c.end > 320 ? 1u : 0u) << c.name << ": ended voices leave";
    EXPECT_EQ(mixer.RenderedSamples(), 320);
  }
}

TEST(AudioMixerTest, HoldsAtMostItsVoicesAndEditsThemInPlace) {
  AudioMixer mixer(48000, 2);
  const auto buffer = Counting(1000);
  VoiceId first, second, third;
  {
    AudioMixer::Batch batch = mixer.Edit();
    first = batch.Add({buffer, 0, 0, 1, true});
    second = batch.Add({buffer, 0, 0, 1, true});
    EXPECT_NE(first, second);
    EXPECT_EQ(batch.Add({buffer}), 0u) << "no third voice";
    batch.Remove(second);
    // Set replaces the whole voice: frame 499 holds 500, which at gain 0.5 gives the 250 heard
    // below.
    batch.Set(first, {buffer, 0, 499, 1, true, 0.5f});
    third = batch.Add({buffer, 0, 0, 1, true});
    EXPECT_NE(third, 0u);
    EXPECT_NE(third, second) << "ids are never reused";
    batch.Remove(third);
  }
  EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 250.0f);
  // Editing a voice that left adds it back: the main thread need not know what the mixer retired.
  mixer.Edit().Set(third, {buffer, 1, 9, 1, false});
  // The mixer now stands at sample 1: the first voice has reached frame 500 (501 * 0.5), and the
  // re-added one starts on its frame 9, which holds 10.
  EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 250.5f + 10.0f);
}

}  // namespace
}  // namespace engine
