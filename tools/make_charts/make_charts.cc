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
// (the catalogue always is). A song runs at least 90 s: intro, verse and chorus pairs, outro. Its melody is
// sung on vowels on the vocal track, and each side's charted notes are the notes it sings, so play follows
// the music. Each phrase of a chorus opens on a chord, and the charts call the stage's cues (zooms, flashes,
// shakes, lyrics, speed changes, the guest taking the opponent's place) at the parts' edges.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "tools/make_charts/story_dialogue.h"
#include "tools/make_charts/web_game_page.h"
#include "tools/stage_show/stage_show.h"
#include "tools/synth/synth.h"

namespace tapline {
namespace {

constexpr int kBeatsPerBar = 4;
constexpr int kIntroBars = 4;
constexpr int kPartBars = 8;  // a verse or a chorus
constexpr int kOutroBars = 4;
constexpr double kMinSeconds = 90;
constexpr double kTailSeconds = 1.0;
constexpr double kVoicePan = 0.5;
constexpr float kPeak = 0.85f;
constexpr float kOggQuality = -0.1f;  // the lowest Vorbis quality: the synthesized mix stays clean
constexpr double kPreviewSeconds = 12;
constexpr double kPreviewFadeSeconds = 1.5;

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
  bool voiced = false;  // ships a voice chart
};

// The catalogue in its order: the tutorial, two story weeks, one mod week and free-play songs. The first
// week's songs also play in the note-up layout (whose song lists leave out free-play-only songs).
const SongSpec kSongs[] = {
    {"tutorial", "First Steps", "Guide", "tutorial", "", "", 100, 60, false, false, "2026-01-01"},
    {"week1_dawn", "Dawn Run", "Mira", "week1", "", "", 110, 62, false, true, "2026-01-02", true},
    {"week1_drift", "Drift", "Mira", "week1", "", "", 120, 57, false, true, "2026-01-02"},
    {"week1_dusk", "Dusk Line", "Mira", "week1", "", "", 128, 64, false, true, "2026-01-02"},
    {"week2_pulse", "Pulse", "Orin", "week2", "", "", 132, 59, false, false, "2026-02-01"},
    {"week2_tide", "Tide", "Orin", "week2", "", "", 140, 55, false, false, "2026-02-01"},
    {"week2_ember", "Ember", "Orin", "week2", "", "", 150, 61, false, false, "2026-02-01"},
    {"neon_glow", "Glow", "Vex", "neon-week", "neon", "Neon Nights", 124, 58, false, false, "2026-03-01"},
    {"neon_haze", "Haze", "Vex", "neon-week", "neon", "Neon Nights", 136, 63, false, false, "2026-03-01"},
    {"free_breeze", "Breeze", "Lumi", "free", "", "", 105, 60, true, false, "2026-03-10"},
    {"free_circuit", "Circuit", "Lumi", "free", "", "", 145, 56, true, false, "2026-03-10"},
    {"free_spark", "Spark", "Lumi", "free", "", "", 118, 65, true, false, "2026-03-12"},
};

using synth::AddNoise;
using synth::AddSweep;
using synth::AddTone;
using synth::AddVoice;
using synth::kRate;
using synth::MidiHz;
using synth::Rng;
using synth::Seed;
using synth::Vowel;

// The song's form, in bars: an intro of drums and chords, then verse and chorus pairs until the song lasts
// kMinSeconds, then an outro. Within verses and choruses the opponent and the player take two-bar turns.
enum class Part { kIntro, kVerse, kChorus, kOutro };

std::vector<Part> Form(const SongSpec& song) {
  const double barSeconds = kBeatsPerBar * 60.0 / song.bpm;
  std::vector<Part> bars(kIntroBars, Part::kIntro);
  while ((static_cast<double>(bars.size()) + kOutroBars) * barSeconds < kMinSeconds) {
    bars.insert(bars.end(), kPartBars, Part::kVerse);
    bars.insert(bars.end(), kPartBars, Part::kChorus);
  }
  bars.insert(bars.end(), kOutroBars, Part::kOutro);
  return bars;
}

bool PlayerTurn(int bar) {
  return ((bar - kIntroBars) / 2) % 2 == 1;
}

// One sung note: when (in eighths from the song start), how many eighths, which scale degree, whose turn.
struct MelodyNote {
  int eighth;
  int eighths;
  int degree;
  bool player;
};

constexpr int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};  // major pentatonic over two octaves

// A two-bar phrase: lengths in eighths summing to 16 (rests as negative lengths) and the degrees sung.
struct Phrase {
  std::vector<int> lengths;
  std::vector<int> degrees;
};

Phrase MakePhrase(Rng& rng) {
  Phrase phrase;
  int degree = 2 + rng.Below(3);
  for (int used = 0; used < 2 * kBeatsPerBar * 2;) {
    const int roll = rng.Below(10);
    const int length = std::min(roll < 5 ? 1 : roll < 8 ? 2 : 4, 16 - used);
    const bool rest = rng.Below(10) < 2 || used + length == 16;  // each phrase breathes at its end
    phrase.lengths.push_back(rest ? -length : length);
    degree = std::clamp(degree + rng.Below(5) - 2, 0, 7);
    phrase.degrees.push_back(degree);
    used += length;
  }
  return phrase;
}

// Choruses repeat one pair of phrases (the opponent's call and the player's answer); each verse has its
// own. The answer shifts the call's contour, so the two sides are heard as one tune traded back and forth.
std::vector<MelodyNote> Melody(const SongSpec& song, const std::vector<Part>& form) {
  Rng chorusRng(Seed(std::string(song.id) + "/chorus"));
  const Phrase chorusCall = MakePhrase(chorusRng), chorusAnswer = MakePhrase(chorusRng);
  Rng verseRng(Seed(song.id));
  std::vector<MelodyNote> notes;
  for (int bar = 0; bar < static_cast<int>(form.size()); bar += 2) {
    if (form[bar] == Part::kIntro || form[bar] == Part::kOutro) continue;
    const bool player = PlayerTurn(bar);
    const Phrase phrase =
        form[bar] == Part::kChorus ? (player ? chorusAnswer : chorusCall) : MakePhrase(verseRng);
    int eighth = bar * kBeatsPerBar * 2;
    for (size_t i = 0; i < phrase.lengths.size(); ++i) {
      const int length = std::abs(phrase.lengths[i]);
      if (phrase.lengths[i] > 0) notes.push_back({eighth, length, phrase.degrees[i], player});
      eighth += length;
    }
  }
  return notes;
}

double SecondsPerEighth(const SongSpec& song) {
  return 30.0 / song.bpm;
}

// The MIDI pitch a melody note is sung at: the player an octave above the opponent.
int MidiOf(const SongSpec& song, const MelodyNote& note) {
  return song.root + (note.player ? 12 : 0) + kScale[note.degree];
}

double SongSeconds(const SongSpec& song, const std::vector<Part>& form) {
  return static_cast<double>(form.size()) * kBeatsPerBar * 60.0 / song.bpm + kTailSeconds;
}

// A stereo mix built from mono parts, each placed with constant-power panning (-1 left .. 1 right).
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
  // The mix with its loudest sample at `peak`, so every song plays at one level and never clips.
  std::vector<float> Mastered(float peak) {
    synth::Normalize(samples_, peak);
    return samples_;
  }

 private:
  size_t frames_;
  std::vector<float> samples_;
};

// Drums, bass and chords. Verses run I-vi-IV-V, choruses IV-V-vi-I and the intro and outro rest on I-IV;
// the kick falls on every beat, so the beat carries through every part.
std::vector<float> Instrumental(const SongSpec& song, const std::vector<Part>& form) {
  StereoMix mix(SongSeconds(song, form));
  std::vector<float> kick = mix.Part(), snare = mix.Part(), hats = mix.Part(), bass = mix.Part(),
                     chordsLeft = mix.Part(), chordsRight = mix.Part();
  Rng rng(Seed(song.id) ^ 0x5a5a5a5au);
  const double beat = 60.0 / song.bpm;
  for (int bar = 0; bar < static_cast<int>(form.size()); ++bar) {
    const Part part = form[bar];
    const bool full = part == Part::kChorus;
    const int progression = part == Part::kVerse ? 0 : part == Part::kChorus ? 1 : 2;
    constexpr int kChords[3][4] = {{0, 9, 5, 7}, {5, 7, 9, 0}, {0, 5, 0, 5}};
    const int root = song.root + kChords[progression][bar % 4];
    const bool minor = root - song.root == 9;
    for (int b = 0; b < kBeatsPerBar; ++b) {
      const double at = (bar * kBeatsPerBar + b) * beat;
      AddSweep(kick, at, 0.22, 150, 45, 0.9f, 14);
      if (b % 2 == 1 && part != Part::kIntro) {
        AddNoise(snare, at, 0.18, 0.35f, 18, 0.7, rng);
        AddTone(snare, at, 0.08, 190, 0.25f, 30);
      }
      const int ticks = full ? 4 : 2;
      for (int h = 0; h < ticks; ++h)
        AddNoise(hats, at + h * beat / ticks, 0.05, h % 2 ? 0.08f : 0.13f, 60, 1.0, rng);
      if (part != Part::kIntro)
        for (int e = 0; e < 2; ++e)
          AddTone(bass, at + e * beat / 2, beat * 0.45, MidiHz(root - 24 + (e == 1 && full ? 12 : 0)), 0.45f,
                  4);
    }
    const double at = bar * kBeatsPerBar * beat;
    if (bar > 0 && form[bar - 1] != part)
      AddNoise(hats, at, 1.2, 0.2f, 3, 1.0, rng);  // a crash opens each part
    for (int interval : {0, minor ? 3 : 4, 7, 12}) {
      AddTone(chordsLeft, at, beat * kBeatsPerBar, MidiHz(root + interval - 12) * 0.998, 0.07f, 0.6);
      AddTone(chordsRight, at, beat * kBeatsPerBar, MidiHz(root + interval - 12) * 1.002, 0.07f, 0.6);
    }
  }
  mix.Add(kick, 0);
  mix.Add(snare, 0.05);
  mix.Add(hats, 0.35);
  mix.Add(bass, 0);
  mix.Add(chordsLeft, -0.6);
  mix.Add(chordsRight, 0.6);
  return mix.Mastered(kPeak);
}

// The lead sung on vowels: the opponent a little to the left and an octave lower, the player to the right,
// as the two stand on the stage. Notes in a run glide into each other.
std::vector<float> Voices(const SongSpec& song, const std::vector<Part>& form,
                          const std::vector<MelodyNote>& melody) {
  StereoMix mix(SongSeconds(song, form));
  std::vector<float> opponent = mix.Part(), player = mix.Part();
  const double eighth = SecondsPerEighth(song);
  constexpr Vowel kVowels[] = {Vowel::kA, Vowel::kO, Vowel::kE, Vowel::kA, Vowel::kU, Vowel::kI};
  Rng rng(Seed(song.id) ^ 0x0b0e0u);
  double previousHz = 0;
  int previousEnd = -1;
  for (const MelodyNote& note : melody) {
    const double hz = MidiHz(MidiOf(song, note));
    const double fromHz = previousEnd == note.eighth ? previousHz : hz;
    const Vowel vowel = kVowels[rng.Below(6)];
    AddVoice(note.player ? player : opponent,
             {note.eighth * eighth, note.eighths * eighth * 0.95, vowel, vowel, fromHz, hz, 0.5f},
             note.eighths >= 2 ? 0.35 : 0.0);
    previousHz = hz;
    previousEnd = note.eighth + note.eighths;
  }
  mix.Add(opponent, -kVoicePan);
  mix.Add(player, kVoicePan);
  return mix.Mastered(kPeak);
}

// The menu's preview: kPreviewSeconds of the first chorus, the instrumental and the voices mixed, fading out
// over its last kPreviewFadeSeconds (it opens on the chorus's downbeat, so it needs no fade in).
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
  synth::Normalize(mix, kPeak);
  return mix;
}

// Chart times in whole microseconds, so the files read cleanly.
double Millis(double value) {
  return std::round(value * 1000.0) / 1000.0;
}

// The stage's cues on the song's form: each chorus zooms in with a flash and its lyric line, punches on
// every second bar and, the last one, speeds the notes up; each verse and the outro zoom back out on a shake
// (the outro also steadies the speed). The guest sings the second half of every verse in the opponent's
// place, and the host is back as the chorus opens. Groups of [time in ms, [[event name, word, ""], ...]].
nlohmann::json Events(const SongSpec& song, const std::vector<Part>& form) {
  const double barMs = kBeatsPerBar * 60000.0 / song.bpm;
  const int bars = static_cast<int>(form.size());
  const int lastChorus =
      static_cast<int>(std::find(form.rbegin(), form.rend(), Part::kChorus) - form.rbegin());
  const int lastChorusStart = bars - lastChorus - kPartBars;
  nlohmann::json groups = nlohmann::json::array();
  int chorusStart = -1, verseStart = -1, choruses = 0;
  for (int bar = 0; bar < bars; ++bar) {
    const bool opens = bar > 0 && form[bar] != form[bar - 1];
    if (form[bar] == Part::kVerse && opens) verseStart = bar;
    std::vector<show::Cue> cues;
    if (form[bar] == Part::kChorus && opens) {
      chorusStart = bar;
      cues = {show::CueOf("host"), show::CueOf("in"), show::CueOf("flash"),
              show::LyricCue(1 + choruses++ % 2)};
      if (bar == lastChorusStart) cues.push_back(show::CueOf("faster"));
    } else if (form[bar] == Part::kChorus && (bar - chorusStart) % 2 == 0) {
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

// Section-layout chart: one section a bar, each side charting the notes it sings in its turns. Difficulty
// thins the notes and the holds. The first note of each chorus phrase is a chord: a second, short note on
// the opposite lane at the same time, which the side's shadow sings.
nlohmann::json Chart(const SongSpec& song, const std::vector<Part>& form,
                     const std::vector<MelodyNote>& melody, int difficulty) {
  const double eighthMs = SecondsPerEighth(song) * 1000.0;
  nlohmann::json sections = nlohmann::json::array();
  const int eighthsPerSection = kBeatsPerBar * 2;
  for (int bar = 0; bar < static_cast<int>(form.size()); ++bar) {
    const bool player = PlayerTurn(bar);
    nlohmann::json notes = nlohmann::json::array();
    for (size_t i = 0; i < melody.size(); ++i) {
      const MelodyNote& note = melody[i];
      if (note.eighth / eighthsPerSection != bar) continue;
      if (difficulty == 0 && note.eighth % 2 != 0) continue;  // easy: on the beat only
      if (difficulty == 1 && note.eighths == 1 && note.eighth % 4 == 3) continue;
      const int lane = note.degree % 4;
      const double length = difficulty >= 1 && note.eighths >= 2 ? (note.eighths - 1) * eighthMs : 0.0;
      notes.push_back({Millis(note.eighth * eighthMs), lane, Millis(length)});
      const bool opensPhrase =
          i == 0 || melody[i - 1].eighth / (2 * eighthsPerSection) != note.eighth / (2 * eighthsPerSection);
      if (form[bar] == Part::kChorus && opensPhrase)
        notes.push_back({Millis(note.eighth * eighthMs), (lane + 2) % 4, 0.0});
    }
    sections.push_back({{"lengthInSteps", 16},
                        {"mustHitSection", player},
                        {"changeBPM", false},
                        {"bpm", song.bpm},
                        {"sectionNotes", notes}});
  }
  return {{"song",
           {{"song", song.songName},
            {"bpm", song.bpm},
            {"speed", 1.0 + 0.3 * difficulty},
            {"needsVoices", true},
            {"player1", "hero"},
            {"player2", "rival"},
            {"notes", sections},
            {"events", Events(song, form)}}}};
}

// The character test's chart: the first chorus of the song (both sides' lines) for the player alone, one
// bar of lead-in before it, every note with its sung pitch, for the character under test to play.
nlohmann::json CharacterTestChart(const SongSpec& song, const std::vector<Part>& form,
                                  const std::vector<MelodyNote>& melody, int difficulty) {
  const double eighthMs = SecondsPerEighth(song) * 1000.0;
  const int eighthsPerSection = kBeatsPerBar * 2;
  const int first = static_cast<int>(std::find(form.begin(), form.end(), Part::kChorus) - form.begin());
  nlohmann::json sections = nlohmann::json::array();
  sections.push_back(
      {{"lengthInSteps", 16}, {"mustHitSection", true}, {"sectionNotes", nlohmann::json::array()}});
  for (int bar = first; bar < first + kPartBars && bar < static_cast<int>(form.size()); ++bar) {
    nlohmann::json notes = nlohmann::json::array();
    for (const MelodyNote& note : melody) {
      if (note.eighth / eighthsPerSection != bar) continue;
      if (difficulty == 0 && note.eighth % 2 != 0) continue;
      const double at = (note.eighth - (first - 1) * eighthsPerSection) * eighthMs;
      const double length = difficulty >= 1 && note.eighths >= 2 ? (note.eighths - 1) * eighthMs : 0.0;
      notes.push_back({Millis(at), note.degree % 4, Millis(length), "", MidiOf(song, note)});
    }
    sections.push_back({{"lengthInSteps", 16}, {"mustHitSection", true}, {"sectionNotes", notes}});
  }
  return {{"song",
           {{"song", song.songName},
            {"bpm", song.bpm},
            {"speed", 1.0 + 0.3 * difficulty},
            {"needsVoices", false},
            {"player1", "hero"},
            {"player2", "rival"},
            {"notes", sections}}}};
}

// The voice chart: one section a bar holding every note sung in it, at its full length and with its pitch.
// Which character sings a note the song chart's sides decide, so the sections carry no side.
nlohmann::json VoiceChart(const SongSpec& song, const std::vector<Part>& form,
                          const std::vector<MelodyNote>& melody) {
  const double eighthMs = SecondsPerEighth(song) * 1000.0;
  const int eighthsPerSection = kBeatsPerBar * 2;
  nlohmann::json sections = nlohmann::json::array();
  for (int bar = 0; bar < static_cast<int>(form.size()); ++bar) {
    nlohmann::json notes = nlohmann::json::array();
    for (const MelodyNote& note : melody)
      if (note.eighth / eighthsPerSection == bar)
        notes.push_back({Millis(note.eighth * eighthMs), note.degree % 4,
                         Millis(note.eighths * eighthMs * 0.95), "", MidiOf(song, note)});
    sections.push_back({{"lengthInSteps", 16}, {"mustHitSection", false}, {"sectionNotes", notes}});
  }
  return {{"song", {{"song", song.songName}, {"bpm", song.bpm}, {"notes", sections}}}};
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
    const std::filesystem::path music = assets / "MusicData" / song.id;
    const std::vector<float> inst = Instrumental(song, form), voices = Voices(song, form, melody);
    if (!synth::WriteOgg(music.string() + "_Inst.ogg", inst, 2, kOggQuality) ||
        !synth::WriteOgg(music.string() + "_Voices.ogg", voices, 2, kOggQuality) ||
        !synth::WriteOgg(music.string() + "_Preview.ogg", Preview(song, form, inst, voices), 2, kOggQuality))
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
