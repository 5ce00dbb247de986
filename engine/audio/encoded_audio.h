#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/audio/audio_decoder.h"
#include "engine/io/file_fingerprint.h"

namespace engine {

// A long clip kept as its file and what opening it told. Voices decode it as they play (AudioStream), so
// a song costs no decoded samples. A file on disk is kept by its path and read as it plays, each open
// checking that it is still the file that was opened first; bytes with no file behind them (a bundle's
// entry, a download) are held.
struct EncodedAudio {
  std::vector<uint8_t> bytes;
  std::filesystem::path path;
  FileFingerprint fingerprint;
  AudioDecodeLimits limits;
  int frequency = 0;
  int channels = 0;
  int64_t frames = 0;
};

}  // namespace engine
