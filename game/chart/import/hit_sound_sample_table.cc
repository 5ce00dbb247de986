/*
 * Sorts a beatmap folder's sample files into a nested map by set, sound and index, and answers
 * which file a hit should play. CreateKeys has to run before anything is registered, because the
 * Register methods only fill pairs that already exist. LoadFromFolder does both in that order, and
 * Lookup then turns a hit's numbers into the same names through SetName and SoundName.
 */
#include "game/chart/import/hit_sound_sample_table.h"

#include <regex>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/text/culture.h"
#include "engine/text/number_parse.h"

namespace tapline {

namespace {

constexpr const char* kSets[] = {"default", "normal", "soft", "drum"};
constexpr const char* kSounds[] = {"hitnormal", "hitwhistle", "hitfinish", "hitclap"};

// Returns the first capture, or "" without a match. The captures used here need at least one
// character, so "" can only mean that the name did not fit.
std::string Group(const std::regex& pattern, const std::string& name) {
  std::smatch match;
  return std::regex_search(name, match, pattern) ? match[1].str() : std::string();
}

}  // namespace

void HitSoundSampleTable::CreateKeys() {
  for (const char* set : kSets) {
    // Indexing alone inserts an empty entry for the pair.
    for (const char* sound : kSounds) sets_[set][sound];
  }
}

std::string HitSoundSampleTable::SetName(int32_t sampleSet) {
  switch (sampleSet) {
    case 1:
      return "normal";
    case 2:
      return "soft";
    case 3:
      return "drum";
    default:
      return "default";
  }
}

std::string HitSoundSampleTable::SoundName(int32_t flags) {
  // Combined flags fall to the default: 2 + 8 = 10 gives "hitnormal".
  switch (flags) {
    case 2:
      return "hitwhistle";
    case 4:
      return "hitfinish";
    case 8:
      return "hitclap";
    default:
      return "hitnormal";
  }
}

bool HitSoundSampleTable::Register(const std::string& set, const std::string& sound, int32_t index,
                                   const std::string& file) {
  auto s = sets_.find(set);
  if (s == sets_.end()) return false;
  auto h = s->second.find(sound);
  if (h == s->second.end()) return false;
  // A later file with the same key replaces the earlier one. LoadFromFolder lists wav, then mp3,
  // then ogg, so the ogg wins if all three exist.
  h->second.byIndex[index] = file;
  return true;
}

bool HitSoundSampleTable::RegisterUnnumbered(const std::string& set, const std::string& sound,
                                             const std::string& file) {
  auto s = sets_.find(set);
  if (s == sets_.end()) return false;
  auto h = s->second.find(sound);
  if (h == s->second.end()) return false;
  h->second.unnumbered = file;
  return true;
}

std::string HitSoundSampleTable::Lookup(int32_t sampleSet, int32_t hitSoundFlags, int32_t customIndex) const {
  // Zero and negative numbers pass this test and end up in the "default" set.
  if (sampleSet >= 4) return {};
  auto s = sets_.find(SetName(sampleSet));
  if (s == sets_.end()) return {};
  auto h = s->second.find(SoundName(hitSoundFlags));
  if (h == s->second.end()) return {};
  auto i = h->second.byIndex.find(customIndex);
  // With only "soft-hitclap.wav" registered, index 2 gets that file; with neither form the result
  // is "".
  return i != h->second.byIndex.end() ? i->second : h->second.unnumbered;
}

engine::Result<HitSoundSampleTable> HitSoundSampleTable::LoadFromFolder(const std::string& folder) {
  HitSoundSampleTable table;
  table.CreateKeys();
  // The class after the dot takes one letter of the extensions, as sample files are named.
  static const std::regex numberedSet(R"(([A-Za-z]+)\-[A-Za-z]+[0-9]+\.[mp3|wav|ogg])");
  static const std::regex plainSet(R"(([A-Za-z]+)\-[A-Za-z]+\.[mp3|wav|ogg])");
  static const std::regex numberedIndex(R"([A-Za-z]+\-[A-Za-z]+([0-9]+)\.[mp3|wav|ogg])");
  static const std::regex numberedSound(R"([A-Za-z]+\-([A-Za-z]+)[0-9]+\.[mp3|wav|ogg])");
  static const std::regex plainSound(R"([A-Za-z]+\-([A-Za-z]+)\.[mp3|wav|ogg])");
  for (const char* pattern : {"*.wav", "*.mp3", "*.ogg"}) {
    auto names = engine::Files::ListFiles(folder, pattern);
    if (!names) return engine::Error{names.ErrorMessage()};
    for (const std::string& name : names.Value()) {
      std::string set = Group(numberedSet, name);
      const std::string index = Group(numberedIndex, name);
      std::string sound = Group(numberedSound, name);
      bool numbered = !set.empty();
      if (!numbered) {
        set = Group(plainSet, name);
        // A name of neither form is passed over silently; a warning is kept for names that have
        // the form but cannot be registered.
        if (set.empty()) continue;
        sound = Group(plainSound, name);
      }
      // Not among the known sounds, so it would otherwise log a warning.
      if (sound == "sliderslide") continue;
      bool registered = false;
      if (numbered) {
        // An index that does not fit 32 bits leaves the file unregistered.
        auto n = engine::NumberParse::TryParseInt32(index, engine::CultureInfo::Invariant());
        registered = n && table.Register(set, sound, *n, name);
      } else {
        registered = table.RegisterUnnumbered(set, sound, name);
      }
      if (!registered) engine::Log::Warning("Error loading sample: " + name);
    }
  }
  return table;
}

}  // namespace tapline
