// make_sounds: writes the built-in sound effects and countdown voices the game plays by name.
//
//   make_sounds <assets folder> [name ...]
//
// Each sound is Audio/<name>.ogg, mono Ogg Vorbis at 44.1 kHz, synthesized from fixed numbers and seeds,
// so a run reproduces the committed files exactly. With names, only those sounds are written. A
// character's singing voice ("MiraVoice") is a sound font: Characters/<name>.ogg holds one sung note per
// key and Characters/<name>Regions.json the regions that cut it. The character test's lane voices are
// Characters/TestVoices/<id>Lane<n>.ogg, one sung note each at the lane's base key (named by the id).

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/synth/synth.h"

namespace {

using tapline::synth::AddNoise;
using tapline::synth::AddSweep;
using tapline::synth::AddTone;
using tapline::synth::AddVoice;
using tapline::synth::MidiHz;
using tapline::synth::Rng;
using tapline::synth::Silence;
using tapline::synth::Vowel;

// A spoken count: a consonant of noise, then the vowel gliding into its end, on a falling pitch.
std::vector<float> Word(double consonantSeconds, double brightness, Vowel from, Vowel to, double seconds,
                        uint32_t seed) {
  std::vector<float> out = Silence(seconds + 0.1);
  Rng rng(seed);
  if (consonantSeconds > 0) AddNoise(out, 0, consonantSeconds, 0.5f, 12, brightness, rng);
  AddVoice(out, {consonantSeconds * 0.7, seconds - consonantSeconds, from, to, 190, 150, 1.0f}, 0.0);
  return out;
}

std::vector<float> Chime(std::initializer_list<int> notes, double step, double length, double decay) {
  std::vector<float> out = Silence(step * static_cast<double>(notes.size()) + length);
  double at = 0;
  for (int note : notes) {
    AddTone(out, at, length, MidiHz(note), 0.5f, decay);
    at += step;
  }
  return out;
}

std::vector<float> Miss(int note, uint32_t seed) {
  std::vector<float> out = Silence(0.35);
  Rng rng(seed);
  AddSweep(out, 0, 0.3, MidiHz(note), MidiHz(note - 7), 0.6f, 8);
  AddSweep(out, 0, 0.3, MidiHz(note) * 1.06, MidiHz(note - 7) * 1.06, 0.3f, 8);  // a sour second voice
  AddNoise(out, 0, 0.12, 0.25f, 30, 0.2, rng);
  return out;
}

// A crowd: many short "ah" and "eh" shouts on scattered pitches over a bed of dark noise.
std::vector<float> Cheer() {
  std::vector<float> out = Silence(2.2);
  Rng rng(0xc0ffee);
  AddNoise(out, 0, 2.1, 0.15f, 1.2, 0.3, rng);
  for (int i = 0; i < 28; ++i) {
    const double start = rng.Below(1200) / 1000.0;
    const double hz = 180 + rng.Below(260);
    AddVoice(out,
             {start, 0.35 + rng.Below(500) / 1000.0, Vowel::kE, i % 2 ? Vowel::kA : Vowel::kI, hz, hz * 1.3,
              0.12f},
             0.6);
  }
  return out;
}

// A gun's shot: a crack of bright noise over a falling thump; the three guns differ in weight.
std::vector<float> Shot(int thump, double crackBrightness, double seconds, uint32_t seed) {
  std::vector<float> out = Silence(seconds + 0.05);
  Rng rng(seed);
  AddNoise(out, 0, 0.05, 0.7f, 60, crackBrightness, rng);
  AddNoise(out, 0.01, seconds * 0.8, 0.25f, 14, crackBrightness * 0.4, rng);
  AddSweep(out, 0, seconds, MidiHz(thump), MidiHz(thump - 19), 0.6f, 18);
  return out;
}

// The food table's clips' tracks, timed to their pictures (tools/make_art): the lid rattling and lifting
// off with a chime, three chomps and a happy call, and a falling sigh with the heart's crack.
std::vector<float> FoodEnter() {
  std::vector<float> out = Silence(2.9);
  for (double at : {0.1, 0.3, 0.5, 0.7}) AddTone(out, at, 0.12, MidiHz(93), 0.2f, 40);
  AddTone(out, 0.95, 0.8, MidiHz(96), 0.35f, 6);
  AddSweep(out, 0.95, 0.5, MidiHz(72), MidiHz(84), 0.2f, 6);
  double at = 1.65;
  for (int note : {72, 76, 79, 84}) {
    AddTone(out, at, 0.9, MidiHz(note), 0.4f, 4);
    at += 0.09;
  }
  return out;
}

std::vector<float> FoodEat() {
  std::vector<float> out = Silence(2.0);
  Rng rng(0xfeed);
  for (double at : {0.25, 0.75, 1.25}) {
    AddNoise(out, at, 0.09, 0.6f, 35, 0.35, rng);
    AddSweep(out, at, 0.08, MidiHz(50), MidiHz(40), 0.4f, 30);
  }
  double at = 1.5;
  for (int note : {79, 84, 88}) {
    AddTone(out, at, 0.4, MidiHz(note), 0.35f, 7);
    at += 0.07;
  }
  return out;
}

std::vector<float> FoodEnd() {
  std::vector<float> out = Silence(2.9);
  const std::pair<int, int> sighs[] = {{67, 65}, {65, 63}, {63, 56}};
  double at = 0.05;
  for (const auto& [from, to] : sighs) {
    AddSweep(out, at, at > 0.8 ? 0.9 : 0.4, MidiHz(from), MidiHz(to), 0.45f, at > 0.8 ? 2.5 : 4);
    at += 0.45;
  }
  Rng rng(0xdead);
  AddNoise(out, 1.58, 0.12, 0.5f, 30, 0.5, rng);
  AddSweep(out, 1.58, 0.25, MidiHz(45), MidiHz(33), 0.5f, 14);
  return out;
}

struct Sound {
  const char* name;
  std::function<std::vector<float>()> make;
};

const std::vector<Sound>& Sounds() {
  static const std::vector<Sound> kSounds = {
      // The countdown: "three", "two", "one", "go".
      {"intro3", [] { return Word(0.11, 0.9, Vowel::kR, Vowel::kI, 0.45, 3); }},
      {"intro2", [] { return Word(0.03, 0.9, Vowel::kU, Vowel::kU, 0.4, 2); }},
      {"intro1", [] { return Word(0, 0, Vowel::kW, Vowel::kA, 0.42, 1); }},
      {"intro4", [] { return Word(0.025, 0.3, Vowel::kO, Vowel::kU, 0.5, 4); }},
      {"confirmMenu",
       [] {
         return Chime({72, 79, 84}, 0.06, 0.35, 9);
       }},
      {"clickText", [] { return Chime({88}, 0.0, 0.05, 60); }},
      {"pixelText", [] { return Chime({81}, 0.0, 0.06, 40); }},
      {"se_bt", [] { return Chime({84}, 0.0, 0.08, 45); }},
      {"se_bt_ok",
       [] {
         return Chime({79, 86}, 0.05, 0.12, 30);
       }},
      {"se_bt_cancel",
       [] {
         return Chime({79, 72}, 0.05, 0.12, 30);
       }},
      {"missnote1", [] { return Miss(52, 11); }},
      {"missnote2", [] { return Miss(50, 12); }},
      {"missnote3", [] { return Miss(47, 13); }},
      {"gameOverEnd",
       [] {
         return Chime({60, 64, 67, 72}, 0.09, 0.9, 3);
       }},
      {"cheeringppl", Cheer},
      // A fair win's result music: a bright tune that climbs and settles.
      {"winTune",
       [] {
         return Chime({72, 76, 79, 76, 84}, 0.14, 0.5, 5);
       }},
      // The latency calibration's click: loud from its first sample, so its start is plain to hear.
      {"latencyClick", [] { return Chime({96}, 0.0, 0.04, 90); }},
      // The shooting mode's guns: a light blaster, a snappy pistol, a heavy cannon.
      {"gunShot1", [] { return Shot(64, 0.9, 0.16, 61); }},
      {"gunShot2", [] { return Shot(55, 0.7, 0.2, 62); }},
      {"gunShot3", [] { return Shot(43, 0.45, 0.3, 63); }},
      {"foodEnter", FoodEnter},
      {"foodEat", FoodEat},
      {"foodEnd", FoodEnd},
  };
  return kSounds;
}

// A character's singing voice: every key from kLowestKey to kHighestKey sung on one vowel for
// kVoiceNoteSeconds, back to back, each region looping its steady middle so a held note lasts.
struct VoiceFont {
  const char* name;
  Vowel vowel;
  double vibrato;
};
const VoiceFont kVoiceFonts[] = {{"MiraVoice", Vowel::kO, 0.2}};
constexpr int kLowestKey = 48, kHighestKey = 84;
constexpr double kVoiceNoteSeconds = 0.6, kLoopStartSeconds = 0.2, kLoopEndSeconds = 0.45;

bool WriteVoiceFont(const VoiceFont& font, const std::filesystem::path& assets) {
  const std::filesystem::path folder = assets / "Characters";
  std::filesystem::create_directories(folder);
  const auto frames = [](double seconds) { return static_cast<int>(seconds * tapline::synth::kRate); };
  std::vector<float> samples = Silence(kVoiceNoteSeconds * (kHighestKey - kLowestKey + 1));
  nlohmann::json regions = nlohmann::json::array();
  for (int key = kLowestKey; key <= kHighestKey; ++key) {
    const double start = kVoiceNoteSeconds * (key - kLowestKey);
    AddVoice(samples, {start, kVoiceNoteSeconds, font.vowel, font.vowel, MidiHz(key), MidiHz(key), 0.5f},
             font.vibrato);
    const int offset = frames(start);
    regions.push_back({{"key", key},
                       {"offset", offset},
                       {"end", offset + frames(kVoiceNoteSeconds)},
                       {"loop_mode", "loop_continuous"},
                       {"loop_start", offset + frames(kLoopStartSeconds)},
                       {"loop_end", offset + frames(kLoopEndSeconds)}});
  }
  tapline::synth::Normalize(samples, 0.8f);
  std::ofstream file(folder / (std::string(font.name) + "Regions.json"), std::ios::binary);
  file << regions.dump(1) << "\n";
  return static_cast<bool>(file) &&
         tapline::synth::WriteOgg(folder / (std::string(font.name) + ".ogg"), samples, 1, 0.2f);
}

// The character test's voices: four lanes per catalogue character, each one note sung at the lane's base
// key on a vowel of its own, so a lane sounds its clip unchanged when a note's key equals the base key.
struct TestVoice {
  const char* id;
  Vowel vowels[4];
  int keys[4];
  double vibrato;
};
const TestVoice kTestVoices[] = {
    {"hero", {Vowel::kA, Vowel::kO, Vowel::kE, Vowel::kI}, {60, 62, 64, 67}, 0.2},
    {"partner", {Vowel::kE, Vowel::kI, Vowel::kA, Vowel::kO}, {64, 67, 69, 72}, 0.3},
    {"rival", {Vowel::kO, Vowel::kU, Vowel::kA, Vowel::kE}, {48, 50, 52, 55}, 0.15},
    {"vex", {Vowel::kI, Vowel::kE, Vowel::kU, Vowel::kA}, {57, 60, 62, 64}, 0.25},
};
constexpr double kTestVoiceSeconds = 0.7;

bool WriteTestVoices(const TestVoice& voice, const std::filesystem::path& assets) {
  const std::filesystem::path folder = assets / "Characters" / "TestVoices";
  std::filesystem::create_directories(folder);
  for (int lane = 0; lane < 4; ++lane) {
    std::vector<float> samples = Silence(kTestVoiceSeconds + 0.05);
    const double hz = MidiHz(voice.keys[lane]);
    AddVoice(samples, {0, kTestVoiceSeconds, voice.vowels[lane], voice.vowels[lane], hz, hz, 0.5f},
             voice.vibrato);
    tapline::synth::Normalize(samples, 0.8f);
    const std::string name = std::string(voice.id) + "Lane" + std::to_string(lane) + ".ogg";
    if (!tapline::synth::WriteOgg(folder / name, samples, 1, 0.2f)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_sounds <assets folder> [name ...]\n");
    return 2;
  }
  const std::filesystem::path assets = argv[1];
  const std::filesystem::path folder = assets / "Audio";
  std::filesystem::create_directories(folder);
  const std::vector<std::string> wanted(argv + 2, argv + argc);
  int written = 0;
  for (const Sound& sound : Sounds()) {
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), sound.name) == wanted.end()) continue;
    std::vector<float> samples = sound.make();
    tapline::synth::Normalize(samples, 0.8f);
    if (!tapline::synth::WriteOgg(folder / (std::string(sound.name) + ".ogg"), samples, 1, 0.2f)) {
      std::fprintf(stderr, "make_sounds: cannot write %s\n", sound.name);
      return 1;
    }
    ++written;
  }
  for (const VoiceFont& font : kVoiceFonts) {
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), font.name) == wanted.end()) continue;
    if (!WriteVoiceFont(font, assets)) {
      std::fprintf(stderr, "make_sounds: cannot write %s\n", font.name);
      return 1;
    }
    ++written;
  }
  for (const TestVoice& voice : kTestVoices) {
    const std::string name = std::string(voice.id) + "TestVoices";
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), name) == wanted.end()) continue;
    if (!WriteTestVoices(voice, assets)) {
      std::fprintf(stderr, "make_sounds: cannot write %s\n", name.c_str());
      return 1;
    }
    ++written;
  }
  const size_t known = Sounds().size() + std::size(kVoiceFonts) + std::size(kTestVoices);
  if (written != static_cast<int>(wanted.empty() ? known : wanted.size())) {
    std::fprintf(stderr, "make_sounds: unknown sound name\n");
    return 2;
  }
  std::printf("%d sounds written to %s\n", written, assets.string().c_str());
  return 0;
}
