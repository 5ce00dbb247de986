// make_charts: writes the built-in catalogue, the charts of its songs and their music.
//
//   make_charts <assets folder> [song id ...]
//
// Everything is computed from fixed seeds, so a run reproduces the committed files exactly. Per song:
//   Level/<id>-easy.json, Level/<id>.json, Level/<id>-hard.json   section-layout charts (hell plays -hard)
//   MusicData/<id>_Inst.ogg, MusicData/<id>_Voices.ogg             stereo Ogg Vorbis at 44.1 kHz
//   MusicData/<id>_Preview.ogg                                      the first chorus, both tracks mixed
//   LevelCharacterTest/<id>[-easy|-hard].json                    the character test's: the first chorus
//   Level/<id>-voice.json (a voiced song)                           every sung note with its pitch, which
//                                                                   a character's sound font sings
// and once: SongData.json (the catalogue), SongDataCharacterTest.json (the character test's catalogue, the
// same songs), wumbixn_list.json (the built-in web mini-game list) with its game under WebGames/ and the
// story songs' opening dialogues under maps/. With song ids, only those songs' charts and music are written
// (the catalogue always is). A song runs at least 90 s: intro, verse and chorus pairs, a break, a final
// chorus and an outro, each song with its own groove over its week's sounds, both tracks mastered together
// for the game's sum of them. Its melody is sung on vowels on the vocal track, and each side's charted notes
// are the notes it sings (Hard every syllable, Normal and Easy the stronger ones), so play follows the
// music. Each phrase of a chorus opens on a chord, and the charts call the stage's cues (zooms, flashes,
// shakes, lyrics, speed changes, the guest taking the opponent's place) at the parts' edges.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_decoder.h"
#include "tools/make_charts/story_dialogue.h"
#include "tools/make_charts/web_game_page.h"
#include "tools/stage_show/stage_show.h"
#include "tools/synth/loudness.h"
#include "tools/synth/mastering.h"
#include "tools/synth/synth.h"

namespace tapline {
namespace {

constexpr int kBeatsPerBar = 4;
constexpr int kStepsPerBar = 16;  // the score is written in sixteenths
constexpr int kIntroBars = 2;
constexpr int kPartBars = 8;  // a verse or a chorus
constexpr int kBreakBars = 4;
constexpr int kOutroBars = 2;
constexpr double kMinSeconds = 90;
constexpr double kTailSeconds = 1.0;
constexpr double kVoicePan = 0.6;
constexpr float kOggQuality = -0.1f;  // the lowest Vorbis quality: the synthesized mix stays clean
constexpr double kPreviewSeconds = 12;
constexpr double kPreviewFadeSeconds = 1.5;
// The game plays both tracks summed at full volume: the sum peaks at most here, as the decoder gives it.
constexpr double kShippedPeakDbtp = -1.0;

struct SongSpec {
  const char* id;
  const char* songName;
  const char* singer;
  const char* weekId;
  const char* modId;
  const char* modName;
  int bpm;
  int root;  // MIDI note of the key
  bool freePlayOnly;
  bool noteUp;  // also playable with the notes rising (the note-up layout)
  const char* createdDate;
  double normalRate;    // notes a second the Normal chart aims at; Easy and Hard follow from it
  bool voiced = false;  // ships a voice chart
};

// The catalogue in its order: the tutorial, two story weeks, one mod week and free-play songs. The first
// week's songs also play in the note-up layout (whose song lists leave out free-play-only songs). Each week
// grows busier song by song, after the gentle tutorial.
const SongSpec kSongs[] = {
    {"tutorial", "First Steps", "Guide", "tutorial", "", "", 100, 60, false, false, "2026-01-01", 1.65},
    {"week1_dawn", "Dawn Run", "Mira", "week1", "", "", 110, 62, false, true, "2026-01-02", 1.8, true},
    {"week1_drift", "Drift", "Mira", "week1", "", "", 120, 57, false, true, "2026-01-02", 2.0},
    {"week1_dusk", "Dusk Line", "Mira", "week1", "", "", 128, 64, false, true, "2026-01-02", 2.25},
    {"week2_pulse", "Pulse", "Orin", "week2", "", "", 132, 59, false, false, "2026-02-01", 2.2},
    {"week2_tide", "Tide", "Orin", "week2", "", "", 140, 55, false, false, "2026-02-01", 2.45},
    {"week2_ember", "Ember", "Orin", "week2", "", "", 150, 61, false, false, "2026-02-01", 2.7},
    {"neon_glow", "Glow", "Vex", "neon-week", "neon", "Neon Nights", 124, 58, false, false, "2026-03-01",
     2.1},
    {"neon_haze", "Haze", "Vex", "neon-week", "neon", "Neon Nights", 136, 63, false, false, "2026-03-01",
     2.5},
    {"free_breeze", "Breeze", "Lumi", "free", "", "", 105, 60, true, false, "2026-03-10", 1.8},
    {"free_circuit", "Circuit", "Lumi", "free", "", "", 145, 56, true, false, "2026-03-10", 2.2},
    {"free_spark", "Spark", "Lumi", "free", "", "", 118, 65, true, false, "2026-03-12", 2.6},
};

using synth::AddFm;
using synth::AddNoise;
using synth::AddSaw;
using synth::AddSweep;
using synth::AddTone;
using synth::AddVoice;
using synth::kRate;
using synth::MidiHz;
using synth::Rng;
using synth::Seed;
using synth::Vowel;

// A week's sound: its kick, snare and hats, and the instruments of its pads, leads and bass.
enum class Instrument { kSoft, kSaw, kBell, kKeys };

struct Palette {
  const char* week;
  double kickFrom, kickTo, kickDecay;
  double snareHz, snareBrightness;
  bool clap;  // a clap doubles the snare
  double hatDecay;
  Instrument pad, lead, bass;
  double padBrightness;
};

const Palette kPalettes[] = {
    {"tutorial", 120, 50, 16, 210, 0.6, false, 70, Instrument::kSoft, Instrument::kBell, Instrument::kSoft,
     0.2},
    {"week1", 140, 45, 14, 190, 0.7, false, 60, Instrument::kSaw, Instrument::kKeys, Instrument::kSaw, 0.15},
    {"week2", 110, 38, 10, 170, 0.8, true, 45, Instrument::kKeys, Instrument::kSaw, Instrument::kSoft, 0.3},
    {"neon-week", 160, 42, 12, 230, 0.9, true, 80, Instrument::kSaw, Instrument::kBell, Instrument::kSaw,
     0.5},
    {"free", 130, 48, 15, 200, 0.75, false, 55, Instrument::kSoft, Instrument::kKeys, Instrument::kKeys,
     0.25},
};

const Palette& PaletteOf(const SongSpec& song) {
  for (const Palette& palette : kPalettes)
    if (std::string(palette.week) == song.weekId) return palette;
  return kPalettes[0];
}

// A song's groove over one bar of sixteenths: kick, snare, closed and open hats, and the bass ('x' the
// chord's root, 'o' its octave). A kick or a snare falls on every beat, so the beat carries.
struct Groove {
  const char* kick;
  const char* snare;
  const char* hats;
  const char* openHats;
  const char* bass;
};

// One per song, in catalogue order.
constexpr Groove kGrooves[] = {
    {"x.......x.......", "....x.......x...", "x.x.x.x.x.x.x.x.", "................", "x.......x......."},
    {"x.....x.x.....x.", "....x.......x.x.", "x.x.x.x.x.x.x.x.", "..............x.", "x.....x.x.....x."},
    {"x..x....x.x.....", "....x..x....x..x", "xxxxxxxxxxxxxxxx", "................", "x..x..x.x..x..x."},
    {"x...x...x...x...", "..x...x...x...x.", "................", "..x...x...x...x.", "..o...o...o...o."},
    {"x.x...x.x.x.....", "....x..x....x...", "x.x.x.x.x.x.x.x.", "......x.......x.", "x.x...x.x.x...x."},
    {"x...x.....x.x...", "........x.......", "x.xxx.xxx.xxx.xx", "................", "x.......x..x...."},
    {"x..x..x.x..x..x.", "....x....x..x...", "xxxxxxxxxxxxxxxx", "..............x.", "x.o.x.o.x.o.x.o."},
    {"x...x...x...x...", "...x..x....x..x.", "x.x.x.x.x.x.x.x.", "................", "x..x..x...x..x.."},
    {"x...x...x..xx...", ".x..x..x.x..x...", "xxxxxxxxxxxxxxxx", "..x...x...x...x.", "..x...x...x...x."},
    {"x.....x.x.x.....", "....x.......xx..", "x..x..x.x..x..x.", "................", "x...x...x...x..."},
    {"x.x.x...x.x.x..x", "....x..x.x.xx...", "x.x.x.x.x.x.x.x.", ".x...x...x...x..", "x.xox.xox.xox.xo"},
    {"x......xx.......", "....x..x....x.x.", "x.xxx.x.x.xxx.x.", "................", "x..o..x...x.o..."},
};

const Groove& GrooveOf(const SongSpec& song) {
  return kGrooves[static_cast<size_t>(&song - kSongs) % std::size(kGrooves)];
}

// The song's form, in bars: a short intro, verse and chorus pairs, a break and a final chorus, then an
// outro, as many pairs as the song needs to last kMinSeconds. Within the sung parts the opponent and the
// player take two-bar turns.
enum class Part { kIntro, kVerse, kChorus, kBreak, kFinalChorus, kOutro };

bool IsChorus(Part part) {
  return part == Part::kChorus || part == Part::kFinalChorus;
}

std::vector<Part> Form(const SongSpec& song) {
  const double barSeconds = kBeatsPerBar * 60.0 / song.bpm;
  const auto bars = [&](int pairs) {
    return kIntroBars + 2 * kPartBars * pairs + kBreakBars + kPartBars + kOutroBars;
  };
  int pairs = 1;
  while (bars(pairs) * barSeconds < kMinSeconds) ++pairs;
  std::vector<Part> form(kIntroBars, Part::kIntro);
  for (int pair = 0; pair < pairs; ++pair) {
    form.insert(form.end(), kPartBars, Part::kVerse);
    form.insert(form.end(), kPartBars, Part::kChorus);
  }
  form.insert(form.end(), kBreakBars, Part::kBreak);
  form.insert(form.end(), kPartBars, Part::kFinalChorus);
  form.insert(form.end(), kOutroBars, Part::kOutro);
  return form;
}

bool PlayerTurn(int bar) {
  return ((bar - kIntroBars) / 2) % 2 == 1;
}

double SecondsPerStep(const SongSpec& song) {
  return 15.0 / song.bpm;
}

double SongSeconds(const SongSpec& song, const std::vector<Part>& form) {
  return static_cast<double>(form.size()) * kBeatsPerBar * 60.0 / song.bpm + kTailSeconds;
}

// One sung syllable: when (in sixteenths from the song start), for how many, which scale degree, whose
// turn, and from which difficulty on it is charted (0 Easy, 1 Normal, 2 Hard).
struct MelodyNote {
  int step;
  int steps;
  int degree;
  bool player;
  int tier;
  bool opensPhrase;
};

constexpr int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};  // major pentatonic over two octaves
constexpr int kPhraseSteps = 2 * kStepsPerBar;
constexpr int kBreathSteps = 2;  // each phrase breathes at its end

// A two-bar phrase: its syllables' steps, lengths, degrees and tiers.
struct Phrase {
  std::vector<MelodyNote> notes;  // steps from the phrase start
};

// How busy a part sings against the song's rate: verses below, choruses above, the break thinner and the
// final chorus the busiest.
double PartDensity(Part part) {
  switch (part) {
    case Part::kVerse:
      return 0.85;
    case Part::kChorus:
      return 1.1;
    case Part::kBreak:
      return 0.65;
    case Part::kFinalChorus:
      return 1.3;
    default:
      return 0;
  }
}

// The notes a second each difficulty's chart aims at, from the song's Normal rate.
double TierRate(const SongSpec& song, int tier) {
  constexpr double kEasyShare = 0.5, kHardShare = 1.65, kHardFloor = 3.3, kHardCeiling = 4.6;
  if (tier == 0) return song.normalRate * kEasyShare;
  if (tier == 1) return song.normalRate;
  return std::clamp(song.normalRate * kHardShare, kHardFloor, kHardCeiling);
}

// The phrase's rhythm: Hard sings every syllable, Normal the stronger ones (on beats and eighths first),
// Easy only syllables on the beat, one beat or more apart. Every tier opens on the phrase's first step.
Phrase MakePhrase(const SongSpec& song, Part part, Rng& rng) {
  const double phraseSeconds = kPhraseSteps * SecondsPerStep(song);
  const auto count = [&](int tier, Part of) {
    return static_cast<int>(std::lround(TierRate(song, tier) * phraseSeconds * PartDensity(of)));
  };
  // The final chorus sings at least one syllable more than a chorus on every difficulty, whatever the
  // rounding, so it stays the busiest part.
  int counts[3];
  for (int tier = 0; tier < 3; ++tier)
    counts[tier] = part == Part::kFinalChorus ? std::max(count(tier, part), count(tier, Part::kChorus) + 1)
                                              : count(tier, part);
  constexpr int kOpen = kPhraseSteps - kBreathSteps;
  counts[2] = std::clamp(counts[2], 4, kOpen);
  counts[1] = std::clamp(counts[1], 3, counts[2]);
  // Each step's strength: beats, then eighths, then sixteenths, with a little chance mixed in.
  std::vector<std::pair<double, int>> ranked;
  for (int step = 0; step < kOpen; ++step) {
    const double weight = step == 0 ? 100 : step % 4 == 0 ? 8 : step % 2 == 0 ? 4 : 1;
    ranked.push_back({weight * (0.5 + rng.Below(1000) / 1000.0), step});
  }
  std::sort(ranked.begin(), ranked.end(), std::greater<>());
  std::vector<int> tierOf(kOpen, -1);
  for (int i = 0; i < counts[2]; ++i) tierOf[ranked[i].second] = i < counts[1] ? 1 : 2;
  int easy = 0;
  const int easyCount = std::max(2, counts[0]);
  for (const auto& [strength, step] : ranked)
    if (tierOf[step] == 1 && step % 4 == 0 && easy < easyCount) tierOf[step] = 0, ++easy;
  Phrase phrase;
  int degree = 2 + rng.Below(3);
  for (int step = 0; step < kOpen; ++step) {
    if (tierOf[step] < 0) continue;
    degree = std::clamp(degree + rng.Below(5) - 2, 0, 7);
    phrase.notes.push_back({step, 0, degree, false, tierOf[step], step == 0});
  }
  for (size_t i = 0; i < phrase.notes.size(); ++i)
    phrase.notes[i].steps =
        std::min(8, (i + 1 < phrase.notes.size() ? phrase.notes[i + 1].step : kOpen) - phrase.notes[i].step);
  return phrase;
}

// Choruses repeat one pair of phrases (the opponent's call and the player's answer), the final chorus a
// busier pair of its own; each verse and the break have their own. The two sides are heard as one tune
// traded back and forth.
std::vector<MelodyNote> Melody(const SongSpec& song, const std::vector<Part>& form) {
  Rng chorusRng(Seed(std::string(song.id) + "/chorus"));
  const Phrase chorusCall = MakePhrase(song, Part::kChorus, chorusRng),
               chorusAnswer = MakePhrase(song, Part::kChorus, chorusRng);
  const Phrase finalCall = MakePhrase(song, Part::kFinalChorus, chorusRng),
               finalAnswer = MakePhrase(song, Part::kFinalChorus, chorusRng);
  Rng verseRng(Seed(song.id));
  std::vector<MelodyNote> notes;
  for (int bar = 0; bar < static_cast<int>(form.size()); bar += 2) {
    const Part part = form[bar];
    if (PartDensity(part) == 0) continue;
    const bool player = PlayerTurn(bar);
    const Phrase phrase = part == Part::kChorus        ? (player ? chorusAnswer : chorusCall)
                          : part == Part::kFinalChorus ? (player ? finalAnswer : finalCall)
                                                       : MakePhrase(song, part, verseRng);
    for (MelodyNote note : phrase.notes) {
      note.step += bar * kStepsPerBar;
      note.player = player;
      notes.push_back(note);
    }
  }
  return notes;
}

// The MIDI pitch a melody note is sung at: the player an octave above the opponent.
int MidiOf(const SongSpec& song, const MelodyNote& note) {
  return song.root + (note.player ? 12 : 0) + kScale[note.degree];
}

// A stereo mix built from mono parts, each placed with constant-power panning (-1 left .. 1 right), or
// spread: one side a few milliseconds behind the other, which widens the part without moving it.
class StereoMix {
 public:
  explicit StereoMix(double seconds) : frames_(static_cast<size_t>(seconds * kRate)), samples_(frames_ * 2) {}
  std::vector<float> Part() const { return std::vector<float>(frames_, 0.0f); }
  void Add(const std::vector<float>& part, double pan) {
    const double angle = (pan + 1) * std::numbers::pi / 4;
    const float left = static_cast<float>(std::cos(angle)), right = static_cast<float>(std::sin(angle));
    for (size_t i = 0; i < frames_; ++i) {
      samples_[2 * i] += left * part[i];
      samples_[2 * i + 1] += right * part[i];
    }
  }
  void AddSpread(const std::vector<float>& left, const std::vector<float>& right, double delaySeconds) {
    const auto delay = static_cast<size_t>(delaySeconds * kRate);
    for (size_t i = 0; i < frames_; ++i) {
      samples_[2 * i] += left[i];
      if (i >= delay) samples_[2 * i + 1] += right[i - delay];
    }
  }
  std::vector<float> Samples() && { return std::move(samples_); }

 private:
  size_t frames_;
  std::vector<float> samples_;
};

void Play(Instrument instrument, std::vector<float>& out, double start, double seconds, double hz,
          float amplitude, double brightness) {
  switch (instrument) {
    case Instrument::kSoft:
      AddTone(out, start, seconds, hz, amplitude, 1.5 / seconds);
      break;
    case Instrument::kSaw:
      AddSaw(out, start, seconds, hz, amplitude * 0.8f, 1.0 / seconds, brightness);
      break;
    case Instrument::kBell:
      AddFm(out, start, seconds, hz, 3.5, 2.0 * (0.5 + brightness), amplitude, 3.0 / seconds);
      break;
    case Instrument::kKeys:
      AddFm(out, start, seconds, hz, 1.0, 1.5 * (0.5 + brightness), amplitude, 2.0 / seconds);
      break;
  }
}

// Drums, bass, pads and, in the choruses, a lead line over the chords; the verses and choruses run their
// own progressions. The intro, the break and the outro keep the drums, softer, under the pads, the choruses
// add open hats, a crash, the bass's octaves and the lead, and the final chorus doubles the lead an octave
// up.
std::vector<float> Instrumental(const SongSpec& song, const std::vector<Part>& form) {
  const Palette& palette = PaletteOf(song);
  const Groove& groove = GrooveOf(song);
  StereoMix mix(SongSeconds(song, form));
  std::vector<float> kick = mix.Part(), snare = mix.Part(), hatsLeft = mix.Part(), hatsRight = mix.Part(),
                     crash = mix.Part(), bass = mix.Part(), padLeft = mix.Part(), padRight = mix.Part(),
                     leadLeft = mix.Part(), leadRight = mix.Part();
  Rng rng(Seed(song.id) ^ 0x5a5a5a5au);
  const double beat = 60.0 / song.bpm, step = SecondsPerStep(song);
  constexpr int kProgressions[4][4] = {{0, 9, 5, 7}, {9, 5, 0, 7}, {0, 7, 9, 5}, {5, 0, 7, 9}};
  const size_t index = static_cast<size_t>(&song - kSongs);
  for (int bar = 0; bar < static_cast<int>(form.size()); ++bar) {
    const Part part = form[bar];
    const bool chorus = IsChorus(part),
               sparse = part == Part::kIntro || part == Part::kBreak || part == Part::kOutro;
    const int progression = static_cast<int>((index + (chorus ? 1 : part == Part::kBreak ? 2 : 0)) % 4);
    const int root = song.root + kProgressions[progression][bar % 4];
    const bool minor = root - song.root == 9;
    const double at = bar * kBeatsPerBar * beat;
    for (int s = 0; s < kStepsPerBar; ++s) {
      const double when = at + s * step;
      const float accent = s % 4 == 0 ? 1.0f : 0.8f;
      const float drums = sparse ? 0.75f : 1.0f;
      if (groove.kick[s] == 'x')
        AddSweep(kick, when, 0.22, palette.kickFrom, palette.kickTo, 0.85f * drums * accent,
                 palette.kickDecay);
      if (groove.snare[s] == 'x') {
        AddNoise(snare, when, 0.18, 0.32f * drums, 18, palette.snareBrightness, rng);
        AddTone(snare, when, 0.08, palette.snareHz, 0.22f * drums, 30);
        if (palette.clap)
          for (int c = 0; c < 3; ++c) AddNoise(snare, when + c * 0.009, 0.05, 0.12f, 50, 0.9, rng);
      }
      std::vector<float>& hats = s % 2 ? hatsRight : hatsLeft;
      if (groove.hats[s] == 'x' && part != Part::kOutro)
        AddNoise(hats, when, 0.04, (sparse ? 0.05f : 0.08f) * accent, palette.hatDecay, 1.0, rng);
      if (chorus && groove.openHats[s] == 'x') AddNoise(hats, when, 0.25, 0.07f, 9, 1.0, rng);
      if (!sparse && groove.bass[s] != '.') {
        const int octave = groove.bass[s] == 'o' || (chorus && s % 8 == 6) ? 12 : 0;
        Play(palette.bass, bass, when, step * 1.8, MidiHz(root - 24 + octave), 0.42f, 0.3);
      }
    }
    if (bar > 0 && form[bar - 1] != part) AddNoise(crash, at, 1.4, 0.16f, 2.5, 1.0, rng);
    if (part == Part::kFinalChorus && bar % 4 == 0) AddNoise(crash, at, 1.0, 0.1f, 3, 1.0, rng);
    // The pad holds the chord over the bar; louder and brighter in a chorus.
    const float padLevel = chorus ? 0.075f : 0.055f;
    const double brightness = palette.padBrightness * (chorus ? 1.6 : 1.0);
    for (int interval : {0, minor ? 3 : 4, 7, 12}) {
      const double hz = MidiHz(root + interval - 12);
      Play(palette.pad, padLeft, at, beat * kBeatsPerBar, hz * 0.997, padLevel, brightness);
      Play(palette.pad, padRight, at, beat * kBeatsPerBar, hz * 1.003, padLevel, brightness);
    }
    // The lead: the chord's tones in eighths, up and down, from side to side; in the break it plays
    // alone on the beats.
    if (chorus || part == Part::kBreak) {
      const int tones[] = {0, minor ? 3 : 4, 7, 12, 7, minor ? 3 : 4};
      for (int e = 0; e < 2 * kBeatsPerBar; e += part == Part::kBreak ? 2 : 1) {
        const double hz = MidiHz(root + tones[e % 6]);
        std::vector<float>& side = e % 2 ? leadRight : leadLeft;
        Play(palette.lead, side, at + e * beat / 2, beat * 0.45, hz, 0.09f, 0.5);
        if (part == Part::kFinalChorus)
          Play(palette.lead, e % 2 ? leadLeft : leadRight, at + e * beat / 2, beat * 0.4, 2 * hz, 0.045f,
               0.6);
      }
    }
  }
  mix.Add(kick, 0);
  mix.Add(snare, 0.05);
  mix.Add(hatsLeft, -0.7);
  mix.Add(hatsRight, 0.7);
  mix.Add(crash, -0.2);
  mix.Add(bass, 0);
  mix.AddSpread(padLeft, padRight, 0.012);
  mix.Add(leadLeft, -0.7);
  mix.Add(leadRight, 0.7);
  return std::move(mix).Samples();
}

// The lead sung on vowels, a syllable for every note of the Hard chart: the opponent a little to the left
// and an octave lower, the player to the right, as the two stand on the stage. Syllables in a run glide
// into each other.
std::vector<float> Voices(const SongSpec& song, const std::vector<Part>& form,
                          const std::vector<MelodyNote>& melody) {
  StereoMix mix(SongSeconds(song, form));
  std::vector<float> opponent = mix.Part(), player = mix.Part();
  const double step = SecondsPerStep(song);
  constexpr Vowel kVowels[] = {Vowel::kA, Vowel::kO, Vowel::kE, Vowel::kA, Vowel::kU, Vowel::kI};
  Rng rng(Seed(song.id) ^ 0x0b0e0u);
  double previousHz = 0;
  int previousEnd = -1;
  for (const MelodyNote& note : melody) {
    const double hz = MidiHz(MidiOf(song, note));
    const double fromHz = previousEnd == note.step ? previousHz : hz;
    const Vowel vowel = kVowels[rng.Below(6)];
    AddVoice(note.player ? player : opponent,
             {note.step * step, note.steps * step * 0.95, vowel, vowel, fromHz, hz, 0.5f},
             note.steps >= 4 ? 0.35 : 0.0);
    previousHz = hz;
    previousEnd = note.step + note.steps;
  }
  mix.Add(opponent, -kVoicePan);
  mix.Add(player, kVoicePan);
  return std::move(mix).Samples();
}

// The menu's preview: kPreviewSeconds of the first chorus, both mastered tracks summed as the game sums
// them, fading out over its last kPreviewFadeSeconds (it opens on the chorus's downbeat, so it needs no
// fade in).
std::vector<float> Preview(const SongSpec& song, const std::vector<Part>& form,
                           const std::vector<float>& inst, const std::vector<float>& voices) {
  const auto chorus = static_cast<size_t>(std::find(form.begin(), form.end(), Part::kChorus) - form.begin());
  const auto first = static_cast<size_t>(chorus * kBeatsPerBar * 60.0 / song.bpm * kRate);
  const auto frames = static_cast<size_t>(kPreviewSeconds * kRate);
  const auto fade = static_cast<size_t>(kPreviewFadeSeconds * kRate);
  std::vector<float> mix(frames * 2, 0.0f);
  for (size_t i = 0; i < frames && 2 * (first + i) + 1 < inst.size(); ++i) {
    const float gain = i + fade < frames ? 1.0f : static_cast<float>(frames - i) / static_cast<float>(fade);
    for (size_t c = 0; c < 2; ++c)
      mix[2 * i + c] = gain * (inst[2 * (first + i) + c] + voices[2 * (first + i) + c]);
  }
  return mix;
}

// Chart times in whole microseconds, so the files read cleanly.
double Millis(double value) {
  return std::round(value * 1000.0) / 1000.0;
}

// The stage's cues on the song's form: each chorus zooms in with a flash and its lyric line, punches on
// every second bar and, the last one, speeds the notes up; each verse, the break and the outro zoom back
// out on a shake (the outro also steadies the speed). The guest sings the second half of every verse in
// the opponent's place, and the host is back as the chorus opens. Groups of [time in ms, [[event name,
// word, ""], ...]].
nlohmann::json Events(const SongSpec& song, const std::vector<Part>& form) {
  const double barMs = kBeatsPerBar * 60000.0 / song.bpm;
  const int bars = static_cast<int>(form.size());
  nlohmann::json groups = nlohmann::json::array();
  int chorusStart = -1, verseStart = -1, choruses = 0;
  for (int bar = 0; bar < bars; ++bar) {
    const bool opens = bar > 0 && form[bar] != form[bar - 1];
    if (form[bar] == Part::kVerse && opens) verseStart = bar;
    std::vector<show::Cue> cues;
    if (IsChorus(form[bar]) && opens) {
      chorusStart = bar;
      cues = {show::CueOf("host"), show::CueOf("in"), show::CueOf("flash"),
              show::LyricCue(1 + choruses++ % 2)};
      if (form[bar] == Part::kFinalChorus) cues.push_back(show::CueOf("faster"));
    } else if (IsChorus(form[bar]) && (bar - chorusStart) % 2 == 0) {
      cues = {show::CueOf("punch")};
    } else if (opens && form[bar] != Part::kIntro && chorusStart >= 0) {
      cues = {show::CueOf("out"), show::CueOf("shake")};
      if (form[bar] == Part::kOutro) cues.push_back(show::CueOf("steady"));
    } else if (form[bar] == Part::kVerse && bar - verseStart == kPartBars / 2) {
      cues = {show::CueOf("guest")};
    }
    if (cues.empty()) continue;
    nlohmann::json events = nlohmann::json::array();
    for (const show::Cue& cue : cues) events.push_back({cue.eventName, cue.word, ""});
    groups.push_back({Millis(bar * barMs), events});
  }
  return groups;
}

// One charted note: its step, lane, length in steps (0 a tap), side and sung pitch.
struct ChartNote {
  int step;
  int lane;
  int holdSteps;
  bool player;
  int midi;
};

// A difficulty's notes: the syllables of its tier and below; a chord (a second, short note the side's
// shadow sings) opens each chorus phrase from Normal on. The longest-spaced notes hold until shortly before
// the side's next note, a fifth of the chart; lanes follow the tune's rise and fall and even out: of the
// lanes in the direction the pitch moves, the least used so far (a repeated pitch keeps its lane).
std::vector<ChartNote> ChartNotes(const SongSpec& song, const std::vector<Part>& form,
                                  const std::vector<MelodyNote>& melody, int difficulty) {
  constexpr double kHoldShare = 0.2;
  std::vector<const MelodyNote*> sung;
  for (const MelodyNote& note : melody)
    if (note.tier <= difficulty) sung.push_back(&note);
  std::vector<ChartNote> notes;
  int used[4] = {0, 0, 0, 0};
  const auto leastUsed = [&](auto allowed) {
    int best = -1;
    for (int lane = 0; lane < 4; ++lane)
      if (allowed(lane) && (best < 0 || used[lane] < used[best])) best = lane;
    return best;
  };
  int lastLane[2] = {1, 2}, lastDegree[2] = {-1, -1};
  for (const MelodyNote* note : sung) {
    const int side = note->player ? 1 : 0, from = lastLane[side], degree = note->degree;
    int lane = degree == lastDegree[side] ? from : leastUsed([&](int l) {
      return lastDegree[side] < 0 || (l != from && (degree > lastDegree[side]) == (l > from));
    });
    if (lane < 0) lane = leastUsed([&](int l) { return l != from; });
    ++used[lane];
    lastLane[side] = lane;
    lastDegree[side] = degree;
    notes.push_back({note->step, lane, 0, note->player, MidiOf(song, *note)});
    const Part part = form[static_cast<size_t>(note->step / kStepsPerBar)];
    if (difficulty >= 1 && note->opensPhrase && IsChorus(part)) {
      const int partner = leastUsed([&](int l) { return l != lane; });
      ++used[partner];
      notes.push_back({note->step, partner, 0, note->player, MidiOf(song, *note) - 12});
    }
  }
  // Holds: each note's room before the next note, the roomiest first.
  std::vector<std::pair<int, size_t>> room;
  for (size_t i = 0; i < notes.size(); ++i) {
    size_t next = i + 1;
    while (next < notes.size() && notes[next].step == notes[i].step) ++next;
    if (i + 1 < notes.size() && notes[i + 1].step == notes[i].step) continue;  // a chord's first note
    if (i > 0 && notes[i - 1].step == notes[i].step) continue;                 // a chord's partner
    const int gap = next < notes.size() ? notes[next].step - notes[i].step : 8;
    if (gap >= 2) room.push_back({gap, i});
  }
  std::stable_sort(room.begin(), room.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  const auto holds = static_cast<size_t>(std::ceil(kHoldShare * static_cast<double>(notes.size())));
  for (size_t k = 0; k < holds && k < room.size(); ++k)
    notes[room[k].second].holdSteps = std::min(8, room[k].first - 1);
  return notes;
}

nlohmann::json SongHeader(const SongSpec& song, int difficulty, bool voices, nlohmann::json sections) {
  return {{"song",
           {{"song", song.songName},
            {"bpm", song.bpm},
            {"speed", 1.0 + 0.3 * difficulty},
            {"needsVoices", voices},
            {"player1", "hero"},
            {"player2", "rival"},
            {"notes", std::move(sections)}}}};
}

// Section-layout chart: one section a bar, each side charting the notes it sings in its turns.
nlohmann::json Chart(const SongSpec& song, const std::vector<Part>& form,
                     const std::vector<MelodyNote>& melody, int difficulty) {
  const double stepMs = SecondsPerStep(song) * 1000.0;
  const std::vector<ChartNote> notes = ChartNotes(song, form, melody, difficulty);
  nlohmann::json sections = nlohmann::json::array();
  for (int bar = 0; bar < static_cast<int>(form.size()); ++bar) {
    nlohmann::json sectionNotes = nlohmann::json::array();
    for (const ChartNote& note : notes)
      if (note.step / kStepsPerBar == bar)
        sectionNotes.push_back({Millis(note.step * stepMs), note.lane, Millis(note.holdSteps * stepMs)});
    sections.push_back({{"lengthInSteps", 16},
                        {"mustHitSection", PlayerTurn(bar)},
                        {"changeBPM", false},
                        {"bpm", song.bpm},
                        {"sectionNotes", sectionNotes}});
  }
  nlohmann::json chart = SongHeader(song, difficulty, true, sections);
  chart["song"]["events"] = Events(song, form);
  return chart;
}

// The character test's chart: the first chorus of the song (both sides' lines) for the player alone, one
// bar of lead-in before it, every note with its sung pitch, for the character under test to play. A tap
// anywhere plays the note that waits, so a chord keeps only its first note.
nlohmann::json CharacterTestChart(const SongSpec& song, const std::vector<Part>& form,
                                  const std::vector<MelodyNote>& melody, int difficulty) {
  const double stepMs = SecondsPerStep(song) * 1000.0;
  const int first = static_cast<int>(std::find(form.begin(), form.end(), Part::kChorus) - form.begin());
  const std::vector<ChartNote> notes = ChartNotes(song, form, melody, difficulty);
  nlohmann::json sections = nlohmann::json::array();
  sections.push_back(
      {{"lengthInSteps", 16}, {"mustHitSection", true}, {"sectionNotes", nlohmann::json::array()}});
  std::set<int> steps;
  for (int bar = first; bar < first + kPartBars && bar < static_cast<int>(form.size()); ++bar) {
    nlohmann::json sectionNotes = nlohmann::json::array();
    for (const ChartNote& note : notes)
      if (note.step / kStepsPerBar == bar && steps.insert(note.step).second)
        sectionNotes.push_back({Millis((note.step - (first - 1) * kStepsPerBar) * stepMs), note.lane,
                                Millis(note.holdSteps * stepMs), "", note.midi});
    sections.push_back({{"lengthInSteps", 16}, {"mustHitSection", true}, {"sectionNotes", sectionNotes}});
  }
  return SongHeader(song, difficulty, false, sections);
}

// The voice chart: one section a bar holding every note sung in it, at its full length and with its pitch.
// Which character sings a note the song chart's sides decide, so the sections carry no side.
nlohmann::json VoiceChart(const SongSpec& song, const std::vector<Part>& form,
                          const std::vector<MelodyNote>& melody) {
  const double stepMs = SecondsPerStep(song) * 1000.0;
  nlohmann::json sections = nlohmann::json::array();
  for (int bar = 0; bar < static_cast<int>(form.size()); ++bar) {
    nlohmann::json notes = nlohmann::json::array();
    for (const MelodyNote& note : melody)
      if (note.step / kStepsPerBar == bar)
        notes.push_back({Millis(note.step * stepMs), note.degree % 4, Millis(note.steps * stepMs * 0.95), "",
                         MidiOf(song, note)});
    sections.push_back({{"lengthInSteps", 16}, {"mustHitSection", false}, {"sectionNotes", notes}});
  }
  return {{"song", {{"song", song.songName}, {"bpm", song.bpm}, {"notes", sections}}}};
}

// A verse and the chorus after it, in frames.
struct VerseAndChorus {
  size_t verse, chorus, end;
};

std::vector<VerseAndChorus> VersesBeforeChoruses(const SongSpec& song, const std::vector<Part>& form) {
  const double barFrames = kBeatsPerBar * 60.0 / song.bpm * kRate;
  const auto frameAt = [&](int bar) { return static_cast<size_t>(bar * barFrames); };
  const int bars = static_cast<int>(form.size());
  std::vector<VerseAndChorus> found;
  for (int bar = 0; bar < bars; ++bar) {
    if (form[bar] != Part::kVerse || (bar > 0 && form[bar - 1] == Part::kVerse)) continue;
    int chorus = bar;
    while (chorus < bars && form[chorus] == Part::kVerse) ++chorus;
    if (chorus == bars || !IsChorus(form[chorus])) continue;
    int end = chorus;
    while (end < bars && form[end] == form[chorus]) ++end;
    found.push_back({frameAt(bar), frameAt(chorus), frameAt(end)});
  }
  return found;
}

// How far each chorus stands above the verse before it in the sum of both tracks, in LU.
std::vector<double> ChorusLifts(const std::vector<VerseAndChorus>& parts, const std::vector<float>& inst,
                                const std::vector<float>& voices) {
  const auto loudness = [&](size_t from, size_t to) {
    to = std::min(to, inst.size() / 2);
    std::vector<float> sum(inst.begin() + 2 * from, inst.begin() + 2 * to);
    for (size_t i = 0; i < sum.size(); ++i) sum[i] += voices[2 * from + i];
    return synth::IntegratedLoudness(sum, kRate);
  };
  std::vector<double> lifts;
  for (const VerseAndChorus& part : parts)
    lifts.push_back(loudness(part.chorus, part.end) - loudness(part.verse, part.chorus));
  return lifts;
}

// Lowers each verse by its gain in dB, both tracks alike, moving over kLevelRamp at the verse's edges so the
// level never clicks.
void LowerVerses(const std::vector<VerseAndChorus>& parts, const std::vector<double>& db,
                 std::vector<float>& inst, std::vector<float>& voices) {
  constexpr double kLevelRamp = 0.02;
  const auto ramp = static_cast<double>(kLevelRamp * kRate);
  for (size_t k = 0; k < parts.size(); ++k) {
    const double gain = std::pow(10.0, -db[k] / 20);
    const size_t from = parts[k].verse, to = std::min(parts[k].chorus, inst.size() / 2);
    for (size_t i = from; i < to; ++i) {
      const double edge = std::min(1.0, static_cast<double>(std::min(i - from, to - 1 - i)) / ramp);
      const auto level = static_cast<float>(1 + (gain - 1) * edge);
      for (std::vector<float>* track : {&inst, &voices})
        for (size_t c = 0; c < 2; ++c) (*track)[2 * i + c] *= level;
    }
  }
}

// The true peak of the two shipped files summed as the game plays them, read back through the game's
// decoder (the encoder moves the peaks a little).
double ShippedPeak(const std::string& inst, const std::string& voices) {
  const auto read = [](const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    engine::Result<engine::AudioBuffer> decoded = engine::DecodeAudio(bytes);
    return decoded ? std::move(decoded).Value().samples : std::vector<float>{};
  };
  std::vector<float> sum = read(inst);
  const std::vector<float> other = read(voices);
  for (size_t i = 0; i < sum.size() && i < other.size(); ++i) sum[i] += other[i];
  return sum.empty() ? 0 : synth::TruePeakDb(sum);
}

// Sets the verses under their choruses, masters both tracks and writes them with the preview. Each chorus
// stands kChorusLift LU over the verse before it in the mastered sum: the choruses build on the verses by
// more than their added parts. The limiter takes more off the louder choruses, so the verses are set once
// on the raw mix and once more on what the mastering made of it. The limiter's ceiling comes down until the
// files as decoded keep under kShippedPeakDbtp.
bool WriteMusic(const SongSpec& song, const std::vector<Part>& form, const std::vector<float>& rawInst,
                const std::vector<float>& rawVoices, const std::filesystem::path& music) {
  constexpr double kChorusLift = 2.5;
  const std::string instPath = music.string() + "_Inst.ogg", voicesPath = music.string() + "_Voices.ogg";
  const std::vector<VerseAndChorus> parts = VersesBeforeChoruses(song, form);
  std::vector<double> lowered;
  for (double lift : ChorusLifts(parts, rawInst, rawVoices)) lowered.push_back(kChorusLift - lift);
  synth::MasteringTarget target;
  for (int attempt = 0, setting = 0;; ++attempt) {
    std::vector<float> inst = rawInst, voices = rawVoices;
    LowerVerses(parts, lowered, inst, voices);
    synth::MasterPair(inst, voices, target);
    if (setting++ == 0) {
      const std::vector<double> lifts = ChorusLifts(parts, inst, voices);
      for (size_t k = 0; k < parts.size(); ++k) lowered[k] += kChorusLift - lifts[k];
      continue;
    }
    if (!synth::WriteOgg(instPath, inst, 2, kOggQuality) ||
        !synth::WriteOgg(voicesPath, voices, 2, kOggQuality))
      return false;
    const double over = ShippedPeak(instPath, voicesPath) - (kShippedPeakDbtp - 0.1);
    if (over <= 0 || attempt == 5)
      return synth::WriteOgg(music.string() + "_Preview.ogg", Preview(song, form, inst, voices), 2,
                             kOggQuality);
    target.ceiling -= over + 0.1;
  }
}

nlohmann::json SongRecord(const SongSpec& song) {
  nlohmann::json record = {{"id", song.id},
                           {"songName", song.songName},
                           {"singer", song.singer},
                           {"weekId", song.weekId},
                           {"hasVocal", true},
                           {"isIncludeInBuild", true},
                           {"isFreePlayOnly", song.freePlayOnly},
                           {"hasNoteUpMode", song.noteUp},
                           {"gameType", "VANTOR"},
                           {"unlockType", "ALL"},
                           {"bpm", song.bpm},
                           {"createdDate", song.createdDate},
                           {"speedMultipleHard", 1.1},
                           {"speedMultipleHell", 1.3},
                           {"musicPreviewAssetUrl", "MusicData/" + std::string(song.id) + "_Preview.ogg"}};
  // The player sings every built-in song as the default character; the mod's tab shows the opponent's
  // face; the tutorial's guide is Mira.
  record["myCharacterIcon"] = {{"asset", "Sprites/Icons/default-dv"}};
  const std::string face = std::string(song.singer) == "Guide" ? "Mira" : song.singer;
  record["opCharacterIcon"] = {{"asset", "Sprites/Icons/" + face}};
  if (*song.modId) {
    record["modId"] = song.modId;
    record["modName"] = song.modName;
  }
  return record;
}

// The loop-mixing song: no chart and no music of its own; its stage mixes the cast's loops (make_loops,
// which also writes its preview) and plays in portrait and landscape free play.
nlohmann::json LoopSongRecord() {
  return {{"id", "loop_puddle"},
          {"songName", "Puddle Jam"},
          {"singer", "Lali"},
          {"weekId", "loop"},
          {"hasVocal", false},
          {"isIncludeInBuild", true},
          {"isFreePlayOnly", true},
          {"hasNoteUpMode", false},
          {"gameType", "WUMBIX"},
          {"gameModesAvailable", {"FreePlay", "FreePlayLandscape"}},
          {"unlockType", "ALL"},
          {"bpm", 100},
          {"createdDate", "2026-03-14"},
          {"musicPreviewAssetUrl", "MusicData/loop_puddle_Preview.ogg"},
          {"myCharacterIcon", {{"asset", "Sprites/Loop/Pip icon"}}},
          {"opCharacterIcon", {{"asset", "Sprites/Loop/Lali icon"}}}};
}

// The battle song: no chart either; its fighters play the loop cast's clips (make_loops, which also writes
// its preview) and its stage is the battle field of maps/battle.json.
nlohmann::json BattleSongRecord() {
  return {{"id", "battle_drum_duel"},
          {"songName", "Drum Duel"},
          {"singer", "Klak"},
          {"weekId", "battle"},
          {"hasVocal", false},
          {"isIncludeInBuild", true},
          {"isFreePlayOnly", true},
          {"hasNoteUpMode", false},
          {"gameType", "WUMBIX_BATTLE"},
          {"gameModesAvailable", {"FreePlay", "FreePlayLandscape"}},
          {"unlockType", "ALL"},
          {"bpm", 100},
          {"createdDate", "2026-04-02"},
          {"musicPreviewAssetUrl", "MusicData/battle_drum_duel_Preview.ogg"},
          {"myCharacterIcon", {{"asset", "Sprites/Loop/Pip icon"}}},
          {"opCharacterIcon", {{"asset", "Sprites/Loop/Tamba icon"}}}};
}

// The built-in event's reward record: the weeks of events/starlight-fair as it shows them, and the piece
// each cleared week unlocks (a companion, then a note skin).
// The mode select's local banners: a week and a mod to play, a sub-screen by name, and a store link.
nlohmann::json LocalBanners() {
  const auto banner = [](const char* id, const char* text, const char* screenId, const char* screenName,
                         const char* description, const char* url) {
    return nlohmann::json{{"id", id},
                          {"adsId", "local"},
                          {"text", text},
                          {"url", url},
                          {"screenId", screenId},
                          {"screenName", screenName},
                          {"description", description}};
  };
  return {banner("local-week2", "Week 2 is waiting", "week2", "FreePlay", "Pulse, Tide and Ember", ""),
          banner("local-neon", "Neon Nights", "neon", "FreePlay", "Two songs after dark", ""),
          banner("local-customise", "Dress up", "character", "character", "New looks for your singer", ""),
          banner("local-lantern", "Lantern Run", "", "", "Our endless runner",
                 "https://store.tapline.example/details?id=com.tapline.lanternrun")};
}

nlohmann::json StarlightFairRewards() {
  const auto reward = [](int week, const char* type, const char* id, const char* name, const char* icon) {
    return nlohmann::json{{"weekIndex", week},
                          {"rewardType", type},
                          {"rewardId", id},
                          {"rewardName", name},
                          {"rewardIcon", {{"asset", icon}}},
                          {"number", 1}};
  };
  return {{"eventId", "starlight-fair"},
          {"eventName", "Starlight Fair"},
          {"listEventReward",
           {reward(0, "Selka", "orin", "Orin", "Sprites/Icons/Orin"),
            reward(1, "ArrowTheme", "prism-gems", "Prism Gems", "Sprites/Notes/gem/red0000")}},
          {"listWeekSetting",
           {{{"index", 0}, {"weekName", "Lantern Walk"}, {"hardMode", "normal"}},
            {{"index", 1}, {"weekName", "Midnight Stage"}, {"hardMode", "hard"}}}}};
}

bool WriteJson(const std::filesystem::path& path, const nlohmann::json& json) {
  std::ofstream file(path, std::ios::binary);
  file << json.dump(1) << "\n";
  return static_cast<bool>(file);
}

}  // namespace
}  // namespace tapline

int main(int argc, char** argv) {
  using namespace tapline;
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_charts <assets folder> [song id ...]\n");
    return 2;
  }
  const std::filesystem::path assets = argv[1];
  const std::vector<std::string> wanted(argv + 2, argv + argc);
  std::filesystem::create_directories(assets / "Level");
  std::filesystem::create_directories(assets / "LevelCharacterTest");
  std::filesystem::create_directories(assets / "MusicData");
  nlohmann::json songs = nlohmann::json::array();
  constexpr const char* kSuffixes[] = {"-easy", "", "-hard"};
  for (const SongSpec& song : kSongs) {
    songs.push_back(SongRecord(song));
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), song.id) == wanted.end()) continue;
    const std::vector<Part> form = Form(song);
    const std::vector<MelodyNote> melody = Melody(song, form);
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
      const std::string name = std::string(song.id) + kSuffixes[difficulty] + ".json";
      if (!WriteJson(assets / "Level" / name, Chart(song, form, melody, difficulty)) ||
          !WriteJson(assets / "LevelCharacterTest" / name,
                     CharacterTestChart(song, form, melody, difficulty)))
        return 1;
    }
    if (song.voiced &&
        !WriteJson(assets / "Level" / (std::string(song.id) + "-voice.json"), VoiceChart(song, form, melody)))
      return 1;
    if (!WriteMusic(song, form, Instrumental(song, form), Voices(song, form, melody),
                    assets / "MusicData" / song.id))
      return 1;
  }
  // The character test plays charts only.
  nlohmann::json catalogueSongs = songs;
  catalogueSongs.push_back(LoopSongRecord());
  catalogueSongs.push_back(BattleSongRecord());
  const nlohmann::json catalogue = {
      {"$type", "SongData"},
      {"listSong", catalogueSongs},
      {"listNewSongsID", {"free_spark", "neon_haze"}},
      {"listHotSongsID", {"week1_drift", "week2_ember", "neon_glow"}},
      {"weeksRelationships",
       {{{"weekId", "week2"},
         {"nextWeeksId", {"free", "neon-week"}},
         {"nextWeeksIdCanUnlock", {"neon-week"}}}}},
      {"modInfos", {{{"modId", "neon"}, {"modName", "Neon Nights"}, {"listWeekId", {"neon-week"}}}}},
      {"eventDataMasters", {{{"asset", "events/starlight-fair"}}}},
      {"eventData", StarlightFairRewards()},
      {"localAdsBanners", LocalBanners()},
      {"cloudSongDataUrl", ""},
      {"cloudSongDataBackupUrl", ""},
      {"numSongBuild", catalogueSongs.size()}};
  if (!WriteJson(assets / "SongData.json", catalogue)) return 1;
  const nlohmann::json characterTest = {
      {"$type", "SongData"}, {"listSong", songs}, {"numSongBuild", songs.size()}};
  if (!WriteJson(assets / "SongDataCharacterTest.json", characterTest)) return 1;
  const nlohmann::json webGames = WriteWebGames(assets);
  if (webGames.is_null() || !WriteJson(assets / "wumbixn_list.json", webGames)) return 1;
  if (!WriteStoryDialogues(assets)) return 1;
  std::printf("%zu songs written to %s\n", songs.size(), assets.string().c_str());
  return 0;
}
