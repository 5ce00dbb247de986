// make_loops: writes the loop-mixing cast's music, two clips per character, each exactly one loop long.
//
//   make_loops <assets folder> [character ...]
//
// Each clip is Audio/Loops/<character><n>.ogg (n = 1, 2), stereo Ogg Vorbis at 44.1 kHz. The normal cast
// plays 4.8 s loops in A minor, the horror cast 6.8 s loops in C sharp minor; within a state every part
// follows one chord change, so any mix of them agrees. Every note ends inside its loop, so a clip tiles
// with itself and with the others without a click or a gap, and each clip peaks low enough that seven
// played together do not clip. Everything is computed from fixed seeds: a run reproduces the committed
// files exactly. With names, only those characters' clips are written ("preview": the song row's preview,
// MusicData/loop_puddle_Preview.ogg; "battle preview": the battle song's,
// MusicData/battle_drum_duel_Preview.ogg; "MakerGroove", "MakerBells", "MakerHum": the character maker's
// music parts under Audio/Maker/).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/synth/synth.h"

namespace {

using tapline::synth::AddNoise;
using tapline::synth::AddSweep;
using tapline::synth::AddTone;
using tapline::synth::AddVoice;
using tapline::synth::kRate;
using tapline::synth::MidiHz;
using tapline::synth::Rng;
using tapline::synth::Seed;
using tapline::synth::Vowel;

constexpr int kBeats = 8;             // one loop: two bars of four beats
constexpr float kPeak = 0.11f;        // seven tracks at their peaks stay under full scale, encoded too
constexpr float kOggQuality = -0.1f;  // the quality of the songs' music
constexpr double kEndGuard = 0.012;   // every note has ended this long before the loop does

enum class Role { kBeat, kBass, kChords, kVoice };

// A state of the stage: its loop length and its chord changes, one chord a bar, clip 1 then clip 2.
struct Harmony {
  int loopFrames;
  // Root (MIDI) and whether the chord is minor, per bar: clip 1's two bars, then clip 2's.
  std::array<std::pair<int, bool>, 4> bars;
};
const Harmony kNormal = {211680, {{{57, true}, {53, false}, {48, false}, {55, false}}}};  // Am F C G
const Harmony kHorror = {299880, {{{49, true}, {50, false}, {45, false}, {56, false}}}};  // C#m D A G#

struct CastMember {
  const char* name;
  Role role;
  int style;  // which pattern of the role
  const Harmony* harmony;
  double pan;  // -1 left … 1 right
};

const CastMember kCast[] = {
    {"Pip", Role::kBeat, 0, &kNormal, 0.0},       {"Klak", Role::kBeat, 1, &kNormal, 0.25},
    {"Tamba", Role::kBeat, 2, &kNormal, -0.25},   {"Grum", Role::kBass, 0, &kNormal, 0.0},
    {"Dubbo", Role::kBass, 1, &kNormal, 0.1},     {"Lowe", Role::kBass, 2, &kNormal, -0.1},
    {"Harpa", Role::kChords, 0, &kNormal, -0.35}, {"Kiri", Role::kChords, 1, &kNormal, 0.3},
    {"Nook", Role::kChords, 2, &kNormal, 0.4},    {"Lali", Role::kVoice, 0, &kNormal, 0.1},
    {"Oona", Role::kVoice, 1, &kNormal, -0.2},    {"Sef", Role::kVoice, 2, &kNormal, 0.2},
    {"Skrit", Role::kBeat, 3, &kHorror, 0.0},     {"Murk", Role::kBass, 3, &kHorror, 0.0},
    {"Wisp", Role::kChords, 3, &kHorror, -0.3},   {"Wail", Role::kVoice, 3, &kHorror, 0.15},
};

// What one clip plays: its length, its two bars' chords and a seed of its own.
struct Clip {
  double seconds;
  double beat;
  std::array<std::pair<int, bool>, 2> bars;
  int variant;  // 0 for the first clip, 1 for the second (a fill, a new phrase)
};

// The chord's tones from its root: root, third, fifth.
std::array<int, 3> Triad(std::pair<int, bool> chord) {
  return {chord.first, chord.first + (chord.second ? 3 : 4), chord.first + 7};
}

// A note that ends kEndGuard before the loop at the latest.
void Note(std::vector<float>& out, const Clip& clip, double start, double seconds, double hz, float amplitude,
          double decay) {
  seconds = std::min(seconds, clip.seconds - kEndGuard - start);
  if (seconds > 0.01) AddTone(out, start, seconds, hz, amplitude, decay);
}

void Kick(std::vector<float>& out, const Clip& clip, double at, float amplitude) {
  const double seconds = std::min(0.32, clip.seconds - kEndGuard - at);
  if (seconds > 0.02) AddSweep(out, at, seconds, 150, 45, amplitude, 9);
}

void Hit(std::vector<float>& out, const Clip& clip, double at, double seconds, float amplitude, double decay,
         double brightness, Rng& rng) {
  seconds = std::min(seconds, clip.seconds - kEndGuard - at);
  if (seconds > 0.01) AddNoise(out, at, seconds, amplitude, decay, brightness, rng);
}

void Beat(std::vector<float>& out, const Clip& clip, int style, Rng& rng) {
  const double b = clip.beat, e = b / 2;
  for (int beat = 0; beat < kBeats; ++beat) {
    const double at = beat * b;
    const bool last = beat == kBeats - 1 && clip.variant == 1;
    switch (style) {
      case 0:  // kick on one and three, a snare on two and four, a roll to close the second clip
        if (beat % 2 == 0) Kick(out, clip, at, 0.9f);
        if (beat % 2 == 1 && !last) Hit(out, clip, at, 0.22, 0.5f, 16, 0.8, rng);
        if (last)
          for (int k = 0; k < 4; ++k) Hit(out, clip, at + k * e / 2, 0.1, 0.3f + 0.07f * k, 30, 0.8, rng);
        break;
      case 1:  // closed hats on the eighths, open on the off-beat of four, a clap on two and four
        for (int k = 0; k < 2; ++k) Hit(out, clip, at + k * e, 0.05, k ? 0.25f : 0.35f, 70, 1.0, rng);
        if (beat % 4 == 3) Hit(out, clip, at + e, 0.2, 0.3f, 12, 1.0, rng);
        if (beat % 2 == 1) {
          Hit(out, clip, at, 0.12, 0.45f, 25, 0.7, rng);
          Hit(out, clip, at + 0.012, 0.12, 0.3f, 25, 0.7, rng);
        }
        break;
      case 2: {  // toms walking down the bar, a rim click between
        const double toms[] = {220, 185, 165, 147};
        Note(out, clip, at, 0.25, toms[(beat + clip.variant) % 4], 0.6f, 14);
        Hit(out, clip, at + e, 0.03, 0.35f, 90, 0.9, rng);
        break;
      }
      default:  // horror: a slow heart of two kicks, a scrape on three
        if (beat % 2 == 0) {
          Kick(out, clip, at, 0.9f);
          Kick(out, clip, at + e * 0.55, 0.55f);
        }
        if (beat % 4 == 2) Hit(out, clip, at, b * 0.9, 0.3f, 3, 0.6, rng);
        break;
    }
  }
}

void Bass(std::vector<float>& out, const Clip& clip, int style) {
  const double b = clip.beat, e = b / 2;
  for (int bar = 0; bar < 2; ++bar) {
    const std::array<int, 3> triad = Triad(clip.bars[bar]);
    const int root = triad[0] - 24;
    const double at = bar * 4 * b;
    switch (style) {
      case 0:  // a held root, a push into the next bar
        Note(out, clip, at, 3.4 * b, MidiHz(root), 0.8f, 0.6);
        Note(out, clip, at + 3.5 * b, 0.45 * b, MidiHz(root + 7), 0.6f, 3);
        break;
      case 1:  // octave bounce on the eighths
        for (int k = 0; k < 8; ++k)
          Note(out, clip, at + k * e, e * 0.8, MidiHz(root + (k % 2) * 12), 0.6f, 7);
        break;
      case 2: {  // syncopated plucks over root, fifth and the way back
        const double steps[] = {0, 1.5, 2.5, 3};
        const int tones[] = {0, 7, 12, 10};
        for (int k = 0; k < 4; ++k)
          Note(out, clip, at + steps[k] * b, 0.6 * b,
               MidiHz(root + tones[k] + (clip.variant && k == 3 ? 2 : 0)), 0.7f, 5);
        break;
      }
      default:  // horror: a drone that leans a half step up and back
        Note(out, clip, at, 2.9 * b, MidiHz(root), 0.8f, 0.3);
        Note(out, clip, at + 3 * b, 0.9 * b, MidiHz(root + 1), 0.6f, 1.5);
        break;
    }
  }
}

void Chords(std::vector<float>& out, const Clip& clip, int style) {
  const double b = clip.beat, e = b / 2;
  for (int bar = 0; bar < 2; ++bar) {
    const std::array<int, 3> triad = Triad(clip.bars[bar]);
    const double at = bar * 4 * b;
    switch (style) {
      case 0: {  // an arpeggio up and down on the eighths
        const int order[] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int k = 0; k < 8; ++k) {
          const int tone = triad[order[(k + clip.variant * 2) % 8]] + (k >= 4 && clip.variant ? 12 : 0);
          Note(out, clip, at + k * e, e * 1.6, MidiHz(tone + 12), 0.45f, 5);
        }
        break;
      }
      case 1:  // a soft pad held for the bar
        for (int tone : triad) Note(out, clip, at, 3.8 * b, MidiHz(tone + 12), 0.3f, 0.25);
        break;
      case 2:  // stabs on the off-beats
        for (int k = 0; k < 4; ++k)
          for (int tone : triad) Note(out, clip, at + k * b + e, e * 0.7, MidiHz(tone + 12), 0.28f, 9);
        break;
      default:  // horror: a music box a little out of tune
        for (int k = 0; k < 4; ++k)
          Note(out, clip, at + k * b, b * 0.95, MidiHz(triad[(k + bar) % 3] + 24) * 1.006, 0.4f, 2.5);
        break;
    }
  }
}

void Voice(std::vector<float>& out, const Clip& clip, int style) {
  const double b = clip.beat;
  const auto sing = [&](double start, double beats, Vowel from, Vowel to, int fromNote, int toNote, float amp,
                        double vibrato) {
    const double seconds = std::min(beats * b, clip.seconds - kEndGuard - start);
    if (seconds > 0.05)
      AddVoice(out, {start, seconds, from, to, MidiHz(fromNote), MidiHz(toNote), amp}, vibrato);
  };
  for (int bar = 0; bar < 2; ++bar) {
    const std::array<int, 3> triad = Triad(clip.bars[bar]);
    const double at = bar * 4 * b;
    switch (style) {
      case 0:  // "la la laa" on the chord's tones
        sing(at, 0.9, Vowel::kN, Vowel::kA, triad[2] + 12, triad[2] + 12, 0.6f, 0.1);
        sing(at + b, 0.9, Vowel::kN, Vowel::kA, triad[1] + 12, triad[1] + 12, 0.6f, 0.1);
        sing(at + 2 * b, 1.8, Vowel::kN, Vowel::kA, triad[clip.variant ? 0 : 2] + 12, triad[0] + 12, 0.6f,
             0.3);
        break;
      case 1:  // a low hum on the root
        sing(at, 3.7, Vowel::kU, Vowel::kO, triad[0], triad[0], 0.5f, 0.15);
        break;
      case 2:  // "hey!" calls on two and four
        for (int k = 1; k < 4; k += 2)
          sing(at + k * b, 0.45, Vowel::kE, Vowel::kI, triad[1] + 12, triad[1] + 10, 0.7f, 0);
        break;
      default:  // horror: a wail sliding down a half step
        sing(at, 3.6, Vowel::kO, Vowel::kU, triad[2] + 12, triad[2] + 11, 0.5f, 0.5);
        break;
    }
  }
}

// One clip in stereo: the part, panned with constant power and scaled to kPeak.
std::vector<float> MakeClip(const CastMember& member, int variant) {
  const Harmony& harmony = *member.harmony;
  Clip clip;
  clip.seconds = static_cast<double>(harmony.loopFrames) / kRate;
  clip.beat = clip.seconds / kBeats;
  clip.bars = {harmony.bars[variant * 2], harmony.bars[variant * 2 + 1]};
  clip.variant = variant;
  std::vector<float> mono(static_cast<size_t>(harmony.loopFrames), 0.0f);
  Rng rng(Seed(std::string(member.name) + std::to_string(variant)));
  switch (member.role) {
    case Role::kBeat:
      Beat(mono, clip, member.style, rng);
      break;
    case Role::kBass:
      Bass(mono, clip, member.style);
      break;
    case Role::kChords:
      Chords(mono, clip, member.style);
      break;
    case Role::kVoice:
      Voice(mono, clip, member.style);
      break;
  }
  tapline::synth::Normalize(mono, kPeak);
  // Constant power, scaled so the centre keeps both sides at full level.
  const double angle = (member.pan + 1) * 0.25 * 3.14159265358979323846;
  const float left = static_cast<float>(std::cos(angle) * std::sqrt(2.0));
  const float right = static_cast<float>(std::sin(angle) * std::sqrt(2.0));
  std::vector<float> stereo(mono.size() * 2);
  for (size_t i = 0; i < mono.size(); ++i) {
    stereo[2 * i] = mono[i] * std::min(1.0f, left);
    stereo[2 * i + 1] = mono[i] * std::min(1.0f, right);
  }
  return stereo;
}

// The character maker's music parts: two parts of the normal state's cast played together, in their own
// names, under Audio/Maker/<name><n>.ogg; "hum" has one clip.
struct MakerTrack {
  const char* name;
  CastMember first, second;
  int clips;
};
const MakerTrack kMakerTracks[] = {
    {"MakerGroove",
     {"MakerGrooveBeat", Role::kBeat, 0, &kNormal, 0.0},
     {"MakerGrooveBass", Role::kBass, 1, &kNormal, 0.0},
     2},
    {"MakerBells",
     {"MakerBellsChords", Role::kChords, 0, &kNormal, -0.2},
     {"MakerBellsBeat", Role::kBeat, 1, &kNormal, 0.2},
     2},
    {"MakerHum",
     {"MakerHumVoice", Role::kVoice, 1, &kNormal, 0.0},
     {"MakerHumBass", Role::kBass, 0, &kNormal, 0.0},
     1},
};

std::vector<float> MakerClip(const MakerTrack& track, int variant) {
  std::vector<float> mix = MakeClip(track.first, variant);
  const std::vector<float> other = MakeClip(track.second, variant);
  for (size_t i = 0; i < mix.size(); ++i) mix[i] += other[i];
  tapline::synth::Normalize(mix, 2 * kPeak);
  return mix;
}

// A song row's preview: four of the cast together for three loops, fading out over the last 1.5 s. The
// loop song's band, and the battle song's, whose fighters play the same clips.
struct PreviewSpec {
  const char* name;  // what to ask for
  const char* file;  // under MusicData/
  std::array<const char*, 4> band;
};
constexpr PreviewSpec kPreviews[] = {
    {"preview", "loop_puddle_Preview.ogg", {"Pip", "Grum", "Harpa", "Lali"}},
    {"battle preview", "battle_drum_duel_Preview.ogg", {"Klak", "Dubbo", "Kiri", "Oona"}},
};
std::vector<float> Preview(const std::array<const char*, 4>& band) {
  std::vector<float> mix;
  for (int round = 0; round < 3; ++round) {
    std::vector<float> loop;
    for (const char* name : band) {
      const CastMember& member = *std::find_if(std::begin(kCast), std::end(kCast), [&](const CastMember& m) {
        return std::string(m.name) == name;
      });
      const std::vector<float> clip = MakeClip(member, round % 2);
      loop.resize(clip.size(), 0.0f);
      for (size_t i = 0; i < clip.size(); ++i) loop[i] += clip[i];
    }
    mix.insert(mix.end(), loop.begin(), loop.end());
  }
  tapline::synth::Normalize(mix, 0.85f);
  const size_t fade = static_cast<size_t>(1.5 * kRate) * 2;
  for (size_t i = 0; i < fade; ++i) mix[mix.size() - fade + i] *= static_cast<float>(fade - i) / fade;
  return mix;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_loops <assets folder> [character ...]\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Audio" / "Loops";
  std::filesystem::create_directories(folder);
  const std::vector<std::string> wanted(argv + 2, argv + argc);
  size_t written = 0;
  const auto asked = [&](const std::string& name) {
    return wanted.empty() || std::find(wanted.begin(), wanted.end(), name) != wanted.end();
  };
  for (const PreviewSpec& preview : kPreviews) {
    if (!asked(preview.name)) continue;
    const std::filesystem::path music = std::filesystem::path(argv[1]) / "MusicData";
    std::filesystem::create_directories(music);
    if (!tapline::synth::WriteOgg(music / preview.file, Preview(preview.band), 2, kOggQuality)) {
      std::fprintf(stderr, "make_loops: cannot write %s\n", preview.file);
      return 1;
    }
    ++written;
  }
  for (const CastMember& member : kCast) {
    if (!asked(member.name)) continue;
    for (int variant = 0; variant < 2; ++variant) {
      const std::filesystem::path file =
          folder / (std::string(member.name) + std::to_string(variant + 1) + ".ogg");
      if (!tapline::synth::WriteOgg(file, MakeClip(member, variant), 2, kOggQuality)) {
        std::fprintf(stderr, "make_loops: cannot write %s\n", file.string().c_str());
        return 1;
      }
    }
    ++written;
  }
  const std::filesystem::path maker = std::filesystem::path(argv[1]) / "Audio" / "Maker";
  for (const MakerTrack& track : kMakerTracks) {
    if (!asked(track.name)) continue;
    std::filesystem::create_directories(maker);
    for (int variant = 0; variant < track.clips; ++variant) {
      const std::filesystem::path file =
          maker / (std::string(track.name) + std::to_string(variant + 1) + ".ogg");
      if (!tapline::synth::WriteOgg(file, MakerClip(track, variant), 2, kOggQuality)) {
        std::fprintf(stderr, "make_loops: cannot write %s\n", file.string().c_str());
        return 1;
      }
    }
    ++written;
  }
  if (written !=
      (wanted.empty() ? std::size(kCast) + std::size(kMakerTracks) + std::size(kPreviews) : wanted.size())) {
    std::fprintf(stderr, "make_loops: unknown character name\n");
    return 2;
  }
  std::printf("%zu outputs written under %s\n", written, argv[1]);
  return 0;
}
