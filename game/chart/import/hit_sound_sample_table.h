#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/result.h"

namespace tapline {

// Which sample file of a beatmap's folder sounds for one hit: (sample set, hit sound, custom index) ->
// file name. Files are classified by name ("soft-hitclap2.wav": set soft, sound hitclap, index 2).
class HitSoundSampleTable {
 public:
  // A table with no keys at all: every lookup answers "".
  HitSoundSampleTable() = default;

  // The sixteen (set, sound) pairs, then every classified *.wav, *.mp3 and *.ogg directly in the folder. A
  // folder that cannot be listed is an error.
  static engine::Result<HitSoundSampleTable> LoadFromFolder(const std::string& folder);
  void CreateKeys();

  // Registers a sample file; an unnumbered one ("soft-hitclap.wav") stands for every index that has no
  // numbered file of its own. Unknown set or sound names are refused.
  bool Register(const std::string& set, const std::string& sound, int32_t index, const std::string& file);
  bool RegisterUnnumbered(const std::string& set, const std::string& sound, const std::string& file);

  // The file for a hit, or "" when none is registered. Flags are matched as whole numbers (2 whistle,
  // 4 finish, 8 clap, anything else normal); set numbers 4 and above answer "".
  std::string Lookup(int32_t sampleSet, int32_t hitSoundFlags, int32_t customIndex) const;

  static std::string SetName(int32_t sampleSet);
  static std::string SoundName(int32_t hitSoundFlags);

 private:
  struct Sound {
    std::map<int32_t, std::string> byIndex;
    std::string unnumbered;
  };
  // set name -> sound name -> samples
  std::map<std::string, std::map<std::string, Sound>> sets_;
};

}  // namespace tapline
