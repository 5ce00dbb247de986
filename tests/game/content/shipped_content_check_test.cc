// The shipped songs and charts measured as the game plays them: each song's Inst + Voices sum decoded by the
// game's own decoder, each chart read by the game's chart reader (the notes' contrast with the stages is
// note_contrast_test's). Each test prints its table, so the figures can be read off a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/box_base.h"
#include "game/stage/map_data_config.h"
#include "tests/game/catalogue/catalogue_fixture.h"
#include "tools/stage_show/stage_show.h"
#include "tools/synth/loudness.h"

namespace tapline::testing {
namespace {

// The figures the shipped content holds.
constexpr double kPeakCeilingDbtp = -1.0;
constexpr double kTargetLufs = -14, kLufsTolerance = 1;
constexpr double kVoiceBelowInstrumentalLu = 2, kVoiceTolerance = 0.5;
// Two songs whose bars share one drum pattern correlate above 0.99; each song's own pattern stays below this.
constexpr double kMostAlikeDrums = 0.9;
constexpr double kLongestFirstNote = 5;
constexpr double kMinLongShare = 0.15, kMaxLongShare = 0.25, kMinLaneShare = 0.10, kMaxLaneShare = 0.40;
constexpr double kNormalRate[] = {1.5, 3}, kHardRate[] = {3, 5};
constexpr double kHardOverNormal = 1.3;  // Hard adds rhythm, not only speed
constexpr double kOnTheBeat = 0.001;     // seconds a note may read early
// Each chorus stands this much above the verse before it, in LU.
constexpr double kChorusOverVerse[] = {2, 3};
// A wide stereo image that still sums to mono: the channels' correlation, and the side (L-R) against the
// middle (L+R), in dB.
constexpr double kCorrelation[] = {0.5, 0.85}, kSideBelowMiddle[] = {-12, -3};

struct ShippedSong {
  std::string id, weekId;
};

std::vector<ShippedSong> ChartedSongs() {
  const auto text = engine::Files::ReadAllText(engine::Resources::Root() / "SongData.json");
  EXPECT_TRUE(text);
  std::vector<ShippedSong> songs;
  if (!text) return songs;
  const nlohmann::json catalogue = nlohmann::json::parse(text.Value());
  for (const nlohmann::json& song : catalogue["listSong"])
    if (song.value("gameType", "VANTOR") == "VANTOR") songs.push_back({song["id"], song["weekId"]});
  return songs;
}

// A shipped track decoded whole, interleaved stereo.
std::vector<float> Decoded(const std::string& name, int& rate) {
  auto clip = engine::AudioClip::FromFile(engine::Resources::Root() / "MusicData" / (name + ".ogg"));
  EXPECT_TRUE(clip) << name;
  if (!clip) return {};
  EXPECT_EQ(clip.Value()->Channels(), 2) << name;
  rate = clip.Value()->Frequency();
  std::vector<float> samples(static_cast<size_t>(clip.Value()->Samples()) * 2);
  EXPECT_TRUE(clip.Value()->GetData(samples, 0)) << name;
  return samples;
}

// A one-pole low pass at `hz`, run over a mono signal.
std::vector<float> LowPass(const std::vector<float>& mono, double hz, int rate) {
  const float k = static_cast<float>(1 - std::exp(-2 * M_PI * hz / rate));
  std::vector<float> out(mono.size());
  float y = 0;
  for (size_t i = 0; i < mono.size(); ++i) out[i] = y += k * (mono[i] - y);
  return out;
}

// The drum pattern of a bar, as heard in the instrumental: in a low, a middle and a high band, the rise in
// energy at each sixteenth of the bar, averaged over all the song's bars.
std::vector<double> DrumPattern(const std::vector<float>& stereo, int rate, double bpm) {
  std::vector<float> mono(stereo.size() / 2);
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
  const std::vector<float> low = LowPass(mono, 150, rate), below2k = LowPass(mono, 2000, rate),
                           below300 = LowPass(mono, 300, rate), below5k = LowPass(mono, 5000, rate);
  std::vector<std::vector<float>> bands(3, std::vector<float>(mono.size()));
  for (size_t i = 0; i < mono.size(); ++i) {
    bands[0][i] = low[i];
    bands[1][i] = below2k[i] - below300[i];
    bands[2][i] = mono[i] - below5k[i];
  }
  const double sixteenth = 15.0 / bpm;
  const auto window = static_cast<size_t>(0.03 * rate);
  const auto energy = [&](const std::vector<float>& band, size_t from) {
    double sum = 0;
    for (size_t i = from; i < from + window && i < band.size(); ++i) sum += band[i] * band[i];
    return sum;
  };
  std::vector<double> pattern(48, 0.0);
  for (size_t b = 0; b < bands.size(); ++b)
    for (int step = 0;; ++step) {
      const auto at = static_cast<size_t>(step * sixteenth * rate);
      if (at + window >= mono.size()) break;
      if (at < window) continue;
      pattern[b * 16 + step % 16] += std::max(0.0, energy(bands[b], at) - energy(bands[b], at - window));
    }
  // Each band counts alike, whatever its level.
  for (size_t b = 0; b < 3; ++b) {
    double norm = 0;
    for (size_t s = 0; s < 16; ++s) norm += pattern[b * 16 + s] * pattern[b * 16 + s];
    for (size_t s = 0; s < 16 && norm > 0; ++s) pattern[b * 16 + s] /= std::sqrt(norm);
  }
  return pattern;
}

// The correlation of two patterns: 1 for one pattern at any level, whatever every bar has in common.
double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
  double meanA = 0, meanB = 0;
  for (size_t i = 0; i < a.size(); ++i) meanA += a[i] / a.size(), meanB += b[i] / b.size();
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - meanA) * (b[i] - meanB);
    aa += (a[i] - meanA) * (a[i] - meanA);
    bb += (b[i] - meanB) * (b[i] - meanB);
  }
  return ab / std::sqrt(aa * bb);
}

// A stretch of a song, in seconds.
struct SongPart {
  double from = 0, to = 0;
  bool chorus = false, final = false;
};

// A song's parts as its Normal chart's cues open them: a chorus at each flash (the final one also speeds
// the notes up), any other part at a zoom back out; the stretch before the first cue is the intro and the
// first verse. The last part runs to the end of the chart's last section.
std::vector<SongPart> Parts(const std::string& songId) {
  const auto text = engine::Files::ReadAllText(engine::Resources::Root() / "Level" / (songId + ".json"));
  EXPECT_TRUE(text) << songId;
  if (!text) return {};
  const nlohmann::json song = nlohmann::json::parse(text.Value())["song"];
  const auto said = [](const nlohmann::json& events, const char* word) {
    for (const nlohmann::json& event : events)
      if (event[0] == show::CueOf(word).eventName && event[1] == word) return true;
    return false;
  };
  std::vector<SongPart> parts(1);
  for (const nlohmann::json& group : song["events"]) {
    const bool chorus = said(group[1], "flash");
    if (!chorus && !said(group[1], "out")) continue;
    const double at = group[0].get<double>() / 1000;
    parts.back().to = at;
    parts.push_back({at, 0, chorus, chorus && said(group[1], "faster")});
  }
  double end = 0;
  for (const nlohmann::json& section : song["notes"])
    end += section.value("lengthInSteps", 16) * 15.0 / song["bpm"].get<double>();
  parts.back().to = end;
  return parts;
}

// The integrated loudness of the interleaved stereo between two times.
double LoudnessBetween(const std::vector<float>& stereo, int rate, double from, double to) {
  const auto first = std::min(stereo.size(), 2 * static_cast<size_t>(std::max(0.0, from) * rate));
  const auto last = std::min(stereo.size(), 2 * static_cast<size_t>(std::max(0.0, to) * rate));
  return synth::IntegratedLoudness(std::span<const float>(stereo).subspan(first, last - first), rate);
}

// How wide the stereo image is: the channels' correlation and the side's level under the middle's, in dB.
void StereoImage(const std::vector<float>& stereo, double& correlation, double& sideDb) {
  double ll = 0, rr = 0, lr = 0, middle = 0, side = 0;
  for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
    const double l = stereo[i], r = stereo[i + 1];
    ll += l * l, rr += r * r, lr += l * r;
    middle += (l + r) * (l + r), side += (l - r) * (l - r);
  }
  correlation = lr / std::sqrt(ll * rr);
  sideDb = 10 * std::log10(side / middle);
}

using ShippedContentCheck = CatalogueTest;

TEST_F(ShippedContentCheck, EverySongIsMasteredBuildsItsChorusesWideAndHasADrumPatternOfItsOwn) {
  MakeLevelController();
  std::vector<std::string> ids;
  std::vector<std::vector<double>> patterns;
  std::printf("%-14s %9s %9s %10s %17s %11s %8s\n", "song", "peak dBTP", "LUFS", "voice LU",
              "chorus/verse LU", "L/R corr.", "side dB");
  for (const ShippedSong& song : ChartedSongs()) {
    SCOPED_TRACE(song.id);
    const Song* record = LevelController::ins->GetSong(song.id).get();
    ASSERT_NE(record, nullptr);
    int rate = 0, voiceRate = 0;
    const std::vector<float> inst = Decoded(song.id + "_Inst", rate);
    const std::vector<float> voices = Decoded(song.id + "_Voices", voiceRate);
    ASSERT_EQ(rate, voiceRate);
    std::vector<float> sum(std::max(inst.size(), voices.size()), 0.0f);
    for (size_t i = 0; i < inst.size(); ++i) sum[i] += inst[i];
    for (size_t i = 0; i < voices.size(); ++i) sum[i] += voices[i];
    const double peak = synth::TruePeakDb(sum), loudness = synth::IntegratedLoudness(sum, rate);
    const double voice = synth::IntegratedLoudness(voices, rate) - synth::IntegratedLoudness(inst, rate);
    // Each chorus but the last (the break comes before it) against the verse of its length before it.
    double quietest = 1e9, loudest = -1e9;
    for (const SongPart& part : Parts(song.id))
      if (part.chorus && !part.final) {
        const double verse = LoudnessBetween(sum, rate, 2 * part.from - part.to, part.from);
        const double over = LoudnessBetween(sum, rate, part.from, part.to) - verse;
        quietest = std::min(quietest, over), loudest = std::max(loudest, over);
      }
    double correlation = 0, side = 0;
    StereoImage(sum, correlation, side);
    std::printf("%-14s %9.2f %9.2f %10.2f %8.2f to %5.2f %11.3f %8.1f\n", song.id.c_str(), peak, loudness,
                voice, quietest, loudest, correlation, side);
    EXPECT_LE(peak, kPeakCeilingDbtp) << "the game's sum of both tracks";
    EXPECT_NEAR(loudness, kTargetLufs, kLufsTolerance);
    EXPECT_NEAR(voice, -kVoiceBelowInstrumentalLu, kVoiceTolerance);
    EXPECT_GE(quietest, kChorusOverVerse[0]) << "a chorus over its verse";
    EXPECT_LE(loudest, kChorusOverVerse[1]) << "a chorus over its verse";
    EXPECT_GE(correlation, kCorrelation[0]);
    EXPECT_LE(correlation, kCorrelation[1]);
    EXPECT_GE(side, kSideBelowMiddle[0]);
    EXPECT_LE(side, kSideBelowMiddle[1]);
    ids.push_back(song.id);
    patterns.push_back(DrumPattern(inst, rate, record->bpm));
  }
  ASSERT_GE(ids.size(), 9u);
  double mostAlike = 0;
  std::string pair;
  for (size_t a = 0; a < ids.size(); ++a)
    for (size_t b = a + 1; b < ids.size(); ++b)
      if (const double alike = Correlation(patterns[a], patterns[b]); alike > mostAlike)
        mostAlike = alike, pair = ids[a] + " and " + ids[b];
  std::printf("drum patterns most alike: %s, %.4f\n", pair.c_str(), mostAlike);
  EXPECT_LT(mostAlike, kMostAlikeDrums) << pair;
}

struct ChartFigures {
  int notes = 0;
  double rate = 0, longShare = 0, firstNote = 0, closest = 1e9;
  double lanes[4] = {0, 0, 0, 0};
};

// A chart's notes as the game reads them. `closest` is the smallest gap between two notes of one side.
ChartFigures Measure(const std::vector<BoxBaseData>& notes) {
  ChartFigures figures;
  figures.notes = static_cast<int>(notes.size());
  if (notes.empty()) return figures;
  int held = 0;
  float first = notes.front().start_time, last = first;
  std::map<bool, float> sideLast;
  for (const BoxBaseData& note : notes) {
    first = std::min(first, note.start_time);
    last = std::max(last, note.start_time);
    held += BoxBase::IsLongNote(note.length) ? 1 : 0;
    figures.lanes[note.note_id % 4] += 1.0 / static_cast<double>(notes.size());
    if (auto previous = sideLast.find(note.mustHitSection); previous != sideLast.end())
      figures.closest = std::min<double>(figures.closest, note.start_time - previous->second);
    sideLast[note.mustHitSection] = note.start_time;
  }
  figures.rate = last > first ? (static_cast<double>(notes.size()) - 1) / (last - first) : 0;
  figures.longShare = static_cast<double>(held) / static_cast<double>(notes.size());
  figures.firstNote = first;
  return figures;
}

TEST_F(ShippedContentCheck, EveryChartsDensityHoldsLanesAndSpacingAreDesigned) {
  MakeLevelController();
  LevelData* chart = engine::GameObject::Create("chart")->AddComponent<LevelData>();
  const float easySpacing = MapDataConfig{}.minTimeBetweenTwoNoteEasy;
  const char* suffixes[] = {"-easy", "", "-hard"};
  std::map<std::string, std::vector<double>> normalRatesOfWeek;
  std::printf("%-20s %6s %7s %6s %6s %23s %8s %15s\n", "chart", "notes", "notes/s", "long", "first", "lanes",
              "closest", "final / other");
  for (const ShippedSong& song : ChartedSongs()) {
    const std::vector<SongPart> parts = Parts(song.id);
    double normalRate = 0;
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
      const std::string name = song.id + suffixes[difficulty];
      SCOPED_TRACE(name);
      ASSERT_TRUE(chart->Init(song.id, name, nullptr).Ok());
      const ChartFigures figures = Measure(chart->boxesOriginal);
      // Notes a second in the final chorus, and in the busiest other part.
      double finalRate = 0, otherRate = 0;
      for (const SongPart& part : parts) {
        int notes = 0;
        // A note on a part's first beat belongs to it, though its time is read at float precision.
        for (const BoxBaseData& note : chart->boxesOriginal)
          notes += note.start_time + kOnTheBeat >= part.from && note.start_time + kOnTheBeat < part.to;
        const double rate = part.to > part.from ? notes / (part.to - part.from) : 0;
        (part.final ? finalRate : otherRate) = std::max(part.final ? finalRate : otherRate, rate);
      }
      std::printf("%-20s %6d %7.2f %5.0f%% %5.1fs   %4.0f%% %4.0f%% %4.0f%% %4.0f%% %7.3fs %6.2f / %5.2f\n",
                  name.c_str(), figures.notes, figures.rate, 100 * figures.longShare, figures.firstNote,
                  100 * figures.lanes[0], 100 * figures.lanes[1], 100 * figures.lanes[2],
                  100 * figures.lanes[3], figures.closest, finalRate, otherRate);
      EXPECT_GT(finalRate, otherRate) << "the final chorus is the densest part";
      EXPECT_LE(figures.firstNote, kLongestFirstNote);
      EXPECT_GE(figures.longShare, kMinLongShare);
      EXPECT_LE(figures.longShare, kMaxLongShare);
      for (double share : figures.lanes) {
        EXPECT_GE(share, kMinLaneShare);
        EXPECT_LE(share, kMaxLaneShare);
      }
      if (difficulty == 0) {
        EXPECT_GE(figures.closest, easySpacing) << "no Easy note is dropped as too close";
      }
      if (difficulty == 1) {
        EXPECT_GE(figures.rate, kNormalRate[0]);
        EXPECT_LE(figures.rate, kNormalRate[1]);
        normalRate = figures.rate;
      }
      if (difficulty == 2) {
        EXPECT_GE(figures.rate, kHardRate[0]);
        EXPECT_LE(figures.rate, kHardRate[1]);
        EXPECT_GE(figures.rate, kHardOverNormal * normalRate);
      }
    }
    normalRatesOfWeek[song.weekId].push_back(normalRate);
  }
  // Each week grows busier song by song, and the tutorial is the gentlest of all.
  for (const auto& [week, rates] : normalRatesOfWeek) {
    SCOPED_TRACE(week);
    EXPECT_TRUE(std::is_sorted(rates.begin(), rates.end()));
    EXPECT_LE(normalRatesOfWeek["tutorial"].front(), rates.front());
  }
}

}  // namespace
}  // namespace tapline::testing
