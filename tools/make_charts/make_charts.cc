// make_charts: writes the built-in catalogue, the charts of its songs and their music.
//
//   make_charts <assets folder>
//
// Everything is computed from fixed seeds, so a run reproduces the committed files exactly. Per song:
//   Level/<id>-easy.json, Level/<id>.json, Level/<id>-hard.json   section-layout charts (hell plays -hard)
//   MusicData/<id>_Inst.ogg, MusicData/<id>_Voices.ogg             mono Ogg Vorbis at 11025 Hz
// and once: SongData.json (the catalogue) and wumbixn_list.json (the built-in web mini-game list, empty).
// The song's melody is the vocal track, and the charted notes sit on its notes, so play follows the music.

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 11025;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 16;
constexpr int kIntroBeats = 4;  // one bar of drums before the first note
constexpr int kOutroBeats = 4;  // one bar after the last note
constexpr double kTailSeconds = 1.0;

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
  const char* createdDate;
};

// The catalogue in its order: the tutorial, two story weeks, one mod week and free-play songs.
const SongSpec kSongs[] = {
    {"tutorial", "First Steps", "Guide", "tutorial", "", "", 100, 60, false, "2026-01-01"},
    {"week1_dawn", "Dawn Run", "Mira", "week1", "", "", 110, 62, false, "2026-01-02"},
    {"week1_drift", "Drift", "Mira", "week1", "", "", 120, 57, false, "2026-01-02"},
    {"week1_dusk", "Dusk Line", "Mira", "week1", "", "", 128, 64, false, "2026-01-02"},
    {"week2_pulse", "Pulse", "Orin", "week2", "", "", 132, 59, false, "2026-02-01"},
    {"week2_tide", "Tide", "Orin", "week2", "", "", 140, 55, false, "2026-02-01"},
    {"week2_ember", "Ember", "Orin", "week2", "", "", 150, 61, false, "2026-02-01"},
    {"neon_glow", "Glow", "Vex", "neon-week", "neon", "Neon Nights", 124, 58, false, "2026-03-01"},
    {"neon_haze", "Haze", "Vex", "neon-week", "neon", "Neon Nights", 136, 63, false, "2026-03-01"},
    {"free_breeze", "Breeze", "Lumi", "free", "", "", 105, 60, true, "2026-03-10"},
    {"free_circuit", "Circuit", "Lumi", "free", "", "", 145, 56, true, "2026-03-10"},
    {"free_spark", "Spark", "Lumi", "free", "", "", 118, 65, true, "2026-03-12"},
};

// A small deterministic generator (xorshift), so the output never depends on the library.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 1) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

 private:
  uint32_t state_;
};

uint32_t Seed(const std::string& text) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return hash;
}

// One melody note: when (in eighths from the song start), how many eighths, which scale degree.
struct MelodyNote {
  int eighth;
  int eighths;
  int degree;
};

constexpr int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};  // major pentatonic over two octaves

std::vector<MelodyNote> Melody(const SongSpec& song) {
  Rng rng(Seed(song.id));
  std::vector<MelodyNote> notes;
  const int first = kIntroBeats * 2;
  const int last = (kBars * kBeatsPerBar - kOutroBeats) * 2;
  int degree = 2;
  for (int eighth = first; eighth < last;) {
    const int roll = rng.Below(10);
    const int length = roll < 6 ? 1 : roll < 9 ? 2 : 4;
    if (rng.Below(10) < 8) {
      degree = std::clamp(degree + rng.Below(5) - 2, 0, 7);
      notes.push_back({eighth, length, degree});
    }
    eighth += length;
  }
  return notes;
}

double MidiHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

double SecondsPerEighth(const SongSpec& song) {
  return 30.0 / song.bpm;
}

size_t SongFrames(const SongSpec& song) {
  return static_cast<size_t>((kBars * kBeatsPerBar * 60.0 / song.bpm + kTailSeconds) * kRate);
}

void AddTone(std::vector<float>& out, double start, double seconds, double hz, float amplitude,
             double decay) {
  const size_t from = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(seconds * kRate);
  for (size_t i = 0; i < count && from + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double envelope =
        std::exp(-decay * t) * std::min(1.0, t * 200.0) * std::min(1.0, (seconds - t) * 50.0);
    const double phase = 2 * std::numbers::pi * hz * t;
    out[from + i] += amplitude * static_cast<float>(envelope * (std::sin(phase) + 0.3 * std::sin(2 * phase)));
  }
}

void AddNoise(std::vector<float>& out, double start, double seconds, float amplitude, Rng& rng) {
  const size_t from = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(seconds * kRate);
  for (size_t i = 0; i < count && from + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const float noise = static_cast<float>(rng.Below(2001) - 1000) / 1000.0f;
    out[from + i] += amplitude * static_cast<float>(std::exp(-40.0 * t)) * noise;
  }
}

// Drums, bass and chords on I-V-vi-IV.
std::vector<float> Instrumental(const SongSpec& song) {
  std::vector<float> out(SongFrames(song), 0.0f);
  Rng rng(Seed(song.id) ^ 0x5a5a5a5au);
  const double beat = 60.0 / song.bpm;
  constexpr int kChords[] = {0, 7, 9, 5};
  for (int b = 0; b < kBars * kBeatsPerBar; ++b) {
    const double at = b * beat;
    AddTone(out, at, 0.25, 55.0, 0.45f, 18.0);           // kick
    AddNoise(out, at + beat / 2, 0.08, 0.12f, rng);      // off-beat hat
    if (b % 2 == 1) AddNoise(out, at, 0.15, 0.2f, rng);  // snare on 2 and 4
    const int chord = song.root + kChords[(b / kBeatsPerBar) % 4];
    AddTone(out, at, beat * 0.9, MidiHz(chord - 24), 0.25f, 3.0);  // bass
    if (b % kBeatsPerBar == 0)
      for (int interval : {0, 4, 7}) AddTone(out, at, beat * 4, MidiHz(chord + interval - 12), 0.06f, 0.8);
  }
  return out;
}

std::vector<float> Voices(const SongSpec& song, const std::vector<MelodyNote>& melody) {
  std::vector<float> out(SongFrames(song), 0.0f);
  const double eighth = SecondsPerEighth(song);
  for (const MelodyNote& note : melody)
    AddTone(out, note.eighth * eighth, note.eighths * eighth * 0.95,
            MidiHz(song.root + 12 + kScale[note.degree]), 0.3f, 1.5);
  return out;
}

bool WriteOgg(const std::filesystem::path& path, const std::vector<float>& samples) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, kRate, -0.1f) != 0) return false;
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  std::ofstream file(path, std::ios::binary);
  auto writePage = [&](const ogg_page& page) {
    file.write(reinterpret_cast<const char*>(page.header), page.header_len);
    file.write(reinterpret_cast<const char*>(page.body), page.body_len);
  };
  ogg_packet header, commentPacket, codebook;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebook);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentPacket);
  ogg_stream_packetin(&stream, &codebook);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) writePage(page);
  constexpr size_t kChunk = 4096;
  auto drain = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) writePage(page);
      }
    }
  };
  for (size_t at = 0; at < samples.size(); at += kChunk) {
    const size_t count = std::min(kChunk, samples.size() - at);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
    for (size_t i = 0; i < count; ++i) buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    drain();
  }
  // The end of the stream: the last packet carries the end-of-stream mark onto the final page.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page)) writePage(page);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return static_cast<bool>(file);
}

// Chart times in whole microseconds, so the files read cleanly.
double Millis(double value) {
  return std::round(value * 1000.0) / 1000.0;
}

// Section-layout chart: four-beat sections, opponent and player taking turns every two bars. The player
// charts the melody; the opponent echoes it a bar earlier. Difficulty thins the notes and the holds.
nlohmann::json Chart(const SongSpec& song, const std::vector<MelodyNote>& melody, int difficulty) {
  const double eighthMs = SecondsPerEighth(song) * 1000.0;
  nlohmann::json sections = nlohmann::json::array();
  const int eighthsPerSection = kBeatsPerBar * 2;
  for (int bar = 0; bar < kBars; ++bar) {
    const bool player = (bar / 2) % 2 == 1;
    nlohmann::json notes = nlohmann::json::array();
    for (const MelodyNote& note : melody) {
      if (note.eighth / eighthsPerSection != bar) continue;
      if (difficulty == 0 && note.eighth % 2 != 0) continue;  // easy: on the beat only
      if (difficulty == 1 && note.eighths == 1 && note.eighth % 4 == 3) continue;
      const int lane = note.degree % 4;
      const double length = difficulty >= 1 && note.eighths >= 2 ? (note.eighths - 1) * eighthMs : 0.0;
      notes.push_back({Millis(note.eighth * eighthMs), lane, Millis(length)});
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
            {"notes", sections}}}};
}

nlohmann::json SongRecord(const SongSpec& song) {
  nlohmann::json record = {{"id", song.id},
                           {"songName", song.songName},
                           {"singer", song.singer},
                           {"weekId", song.weekId},
                           {"hasVocal", true},
                           {"isIncludeInBuild", true},
                           {"isFreePlayOnly", song.freePlayOnly},
                           {"gameType", "VANTOR"},
                           {"unlockType", "ALL"},
                           {"bpm", song.bpm},
                           {"createdDate", song.createdDate},
                           {"speedMultipleHard", 1.1},
                           {"speedMultipleHell", 1.3}};
  if (*song.modId) {
    record["modId"] = song.modId;
    record["modName"] = song.modName;
  }
  return record;
}

bool WriteJson(const std::filesystem::path& path, const nlohmann::json& json) {
  std::ofstream file(path, std::ios::binary);
  file << json.dump(1) << "\n";
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_charts <assets folder>\n");
    return 2;
  }
  const std::filesystem::path assets = argv[1];
  std::filesystem::create_directories(assets / "Level");
  std::filesystem::create_directories(assets / "MusicData");
  nlohmann::json songs = nlohmann::json::array();
  constexpr const char* kSuffixes[] = {"-easy", "", "-hard"};
  for (const SongSpec& song : kSongs) {
    const std::vector<MelodyNote> melody = Melody(song);
    for (int difficulty = 0; difficulty < 3; ++difficulty)
      if (!WriteJson(assets / "Level" / (std::string(song.id) + kSuffixes[difficulty] + ".json"),
                     Chart(song, melody, difficulty)))
        return 1;
    if (!WriteOgg(assets / "MusicData" / (std::string(song.id) + "_Inst.ogg"), Instrumental(song)) ||
        !WriteOgg(assets / "MusicData" / (std::string(song.id) + "_Voices.ogg"), Voices(song, melody)))
      return 1;
    songs.push_back(SongRecord(song));
  }
  const nlohmann::json catalogue = {
      {"$type", "SongData"},
      {"listSong", songs},
      {"listNewSongsID", {"free_spark", "neon_haze"}},
      {"listHotSongsID", {"week1_drift", "week2_ember", "neon_glow"}},
      {"weeksRelationships",
       {{{"weekId", "week2"},
         {"nextWeeksId", {"free", "neon-week"}},
         {"nextWeeksIdCanUnlock", {"neon-week"}}}}},
      {"modInfos", {{{"modId", "neon"}, {"modName", "Neon Nights"}, {"listWeekId", {"neon-week"}}}}},
      {"cloudSongDataUrl", ""},
      {"cloudSongDataBackupUrl", ""},
      {"numSongBuild", songs.size()}};
  if (!WriteJson(assets / "SongData.json", catalogue)) return 1;
  if (!WriteJson(assets / "wumbixn_list.json", nlohmann::json::array())) return 1;
  std::printf("%zu songs written to %s\n", songs.size(), assets.string().c_str());
  return 0;
}
