#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "tests/engine/audio/audio_fixtures.h"
#include "tests/game/chart/import/beatmap_test_support.h"

namespace tapline::testing {

// A plain 16-bit mono WAV at 44.1 kHz (a header and the data, nothing else, as every reader takes it).
inline std::vector<uint8_t> PlainWav(const std::vector<float>& samples) {
  using engine::testing::PutLe;
  using engine::testing::PutTag;
  std::vector<uint8_t> out;
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  PutTag(out, "RIFF");
  PutLe(out, 36 + bytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);
  PutLe(out, 1, 2);
  PutLe(out, 44100, 4);
  PutLe(out, 88200, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  PutTag(out, "data");
  PutLe(out, bytes, 4);
  for (float s : samples) {
    PutLe(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))),
          2);
  }
  return out;
}

// A short tone, as a hit-sound sample.
inline std::vector<uint8_t> BlipWav(int millis = 80) {
  return PlainWav(engine::testing::Tone(44100, 1, 44100 * millis / 1000, 0.8f));
}

// Silence of the given length, as a timing track.
inline std::vector<uint8_t> SilentWav(int millis) {
  return PlainWav(std::vector<float>(static_cast<size_t>(44100) * millis / 1000, 0.0f));
}

// The e2e beatmap copied into `folder` with its samples and its audio, synthesised here.
inline std::string StageE2eBeatmap(const std::filesystem::path& folder) {
  const std::string name = "lantern_walk.beatmap";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(BeatmapFixturePath("e2e/" + name), folder / name,
                             std::filesystem::copy_options::overwrite_existing);
  for (const char* sample : {"soft-hitnormal.wav", "soft-hitclap.wav", "soft-hitwhistle.wav"}) {
    EXPECT_TRUE(engine::Files::WriteAllBytes(folder / sample, BlipWav(), folder).Ok());
  }
  EXPECT_TRUE(engine::Files::WriteAllBytes(folder / "lantern_walk.wav", SilentWav(7500), folder).Ok());
  return (folder / name).string();
}

}  // namespace tapline::testing
