/*
 * Times the two costly sides of audio playback: mixing many resampled voices into one stereo
 * block, and decoding a whole MP3 into samples. The mixing benchmark builds its buffers and voices
 * before the timed loop and moves its clock on by one block per pass. The decoding benchmark needs
 * an MP3 to read, so it encodes a synthetic tone through a LAME library looked up at run time.
 * Library and song are kept in function-level statics, and a missing library travels up as a null
 * pointer that ends in a skipped benchmark.
 */
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/audio_mixer.h"
#include "tests/engine/audio/audio_fixtures.h"

namespace engine {
namespace {

// One device callback of 1024 frames with 32 voices: songs, loops and one-shots at assorted pitches,
// each resampled from 44.1 kHz.
void BM_Mix32Voices(benchmark::State& state) {
  constexpr int kFrames = 1024;
  auto stereo = std::make_shared<AudioBuffer>(AudioBuffer{44100, 2, testing::Tone(44100, 2, 44100 * 10)});
  auto mono = std::make_shared<AudioBuffer>(AudioBuffer{44100, 1, testing::Tone(44100, 1, 44100 * 2)});
  AudioMixer mixer(48000);
  {
    AudioMixer::Batch batch = mixer.Edit();
    for (int i = 0; i < 32; ++i) {
      const double pitch = 0.75 + 0.05 * (i % 10);
      // The step joins pitch and rate conversion: at i = 5 the pitch is 1.0 and the step 44100 /
      // 48000 = 0.91875 source frames per output frame.
      batch.Add({i % 2 ? stereo : mono, 0, 100.0 * i, pitch * 44100 / 48000, true, 0.5f});
    }
  }
  std::vector<float> out(kFrames * 2);
  double time = 0;
  for (auto _ : state) {
    mixer.Render(out.data(), kFrames, time);
    // Keeps successive blocks contiguous: 1024 / 48000 moves the time on by about 21.3 ms.
    time += kFrames / 48000.0;
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kFrames * 32);
}
BENCHMARK(BM_Mix32Voices);

// The benchmark binary does not link LAME; it finds the shared library at run time.
const testing::LameApi* LoadLame() {
  // The static initializer runs once, so a failed lookup is remembered too and not retried.
  static const testing::LameApi* api = []() -> const testing::LameApi* {
    void* library = dlopen("libmp3lame.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    auto get = [library](auto& slot, const char* name) {
      slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(library, name));
      return slot != nullptr;
    };
    static testing::LameApi lame;
    // The chain stops at the first symbol that is not found, and a partly filled table is never
    // handed out.
    const bool complete =
        get(lame.init, "lame_init") && get(lame.setInSamplerate, "lame_set_in_samplerate") &&
        get(lame.setOutSamplerate, "lame_set_out_samplerate") &&
        get(lame.setNumChannels, "lame_set_num_channels") && get(lame.setMode, "lame_set_mode") &&
        get(lame.setBrate, "lame_set_brate") && get(lame.setQuality, "lame_set_quality") &&
        get(lame.setWriteVbrTag, "lame_set_bWriteVbrTag") && get(lame.initParams, "lame_init_params") &&
        get(lame.encodeFloat, "lame_encode_buffer_ieee_float") && get(lame.flush, "lame_encode_flush") &&
        get(lame.lametagFrame, "lame_get_lametag_frame") && get(lame.close, "lame_close");
    return complete ? &lame : nullptr;
  }();
  return api;
}

// A three-minute stereo song at 128 kbit/s, encoded once.
const std::vector<uint8_t>* Song() {
  static const std::vector<uint8_t> song = [] {
    const testing::LameApi* lame = LoadLame();
    return lame ? testing::EncodeMp3(*lame, 44100, 2, testing::Tone(44100, 2, 44100 * 180))
                : std::vector<uint8_t>();
  }();
  return song.empty() ? nullptr : &song;
}

// What a worker spends on a song before it can play.
void BM_DecodeThreeMinuteMp3(benchmark::State& state) {
  const std::vector<uint8_t>* song = Song();
  if (!song) {
    state.SkipWithError("libmp3lame.so.0 is not installed");
    return;
  }
  for (auto _ : state) {
    auto decoded = DecodeAudio(*song);
    if (!decoded) state.SkipWithError(decoded.ErrorMessage().c_str());
    benchmark::DoNotOptimize(decoded);
  }
  // Counts compressed input, not decoded samples: 128 kbit/s over 180 s is about 2.9 MB per pass.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(song->size()));
}
BENCHMARK(BM_DecodeThreeMinuteMp3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
