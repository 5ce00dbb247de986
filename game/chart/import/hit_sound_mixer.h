#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/result.h"

namespace tapline {

// Hits in the order they were added: (time in ms, sample path absolute or relative to the sample folder).
using HitSoundList = std::vector<std::pair<int32_t, std::string>>;

struct HitSoundMixerSettings {
  // Searched on PATH when it holds no '/'.
  std::string program = "ffmpeg";
  // Where the filter script "f.txt" is written and left; empty: a folder of its own below the data
  // folder, removed after the mix.
  std::string scriptFolder;
};

// Renders a beatmap's hit sounds as one track with two ffmpeg runs: every hit laid at its time over the
// silenced timing track and mixed into "<output>_low.ogg", whose loudness is then normalised into the
// output. Each argument reaches the program as one item; no shell is involved.
class HitSoundMixer {
 public:
  using Settings = HitSoundMixerSettings;

  // The filter script, one line without blanks; the samples in order of first use are put in `inputs`.
  static std::string BuildScript(const HitSoundList& hits, int32_t level, std::vector<std::string>* inputs);
  // The peak value: level / 100 with two decimals and a point, whatever the locale (95 -> "0.95").
  static std::string PeakText(int32_t level);
  static std::vector<std::string> MixArguments(const std::string& program, const std::string& timingTrack,
                                               const std::vector<std::string>& inputs,
                                               const std::string& scriptPath, const std::string& output);
  static std::vector<std::string> NormalizeArguments(const std::string& program, const std::string& output,
                                                     int32_t level);

  // Blocks for both runs. An error when the script cannot be written, a sample is missing, either run
  // cannot start or ends with a non-zero code, or the output is not there afterwards. The intermediate
  // track is removed in every case.
  static engine::Status MixHitSounds(const std::string& timingTrack, const HitSoundList& hits,
                                     const std::string& output, const std::string& workingDirectory,
                                     int32_t level, const Settings& settings = {});
  static engine::Status NormalizeLoudness(const std::string& output, int32_t level,
                                          const Settings& settings = {});
};

}  // namespace tapline
