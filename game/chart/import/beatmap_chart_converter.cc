/*
 * Converts a beatmap into a chart file and, when hit sounds are wanted and found, a voices track.
 * The constructor loads the beatmap and keeps any failure, which Convert reports when it is
 * called. Convert goes through the hit objects once, collecting sections and hit sounds together,
 * then writes the chart, places the instrumental and mixes the voices, in that order. Lanes and
 * the folder number draw on the engine's shared random generator, which Convert seeds first.
 */
#include "game/chart/import/beatmap_chart_converter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <set>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/files.h"
#include "engine/text/text_case.h"
#include "engine/text/utf8.h"
#include "game/chart/import/chart_json_writer.h"
#include "game/chart/import/hit_sound_sample_table.h"

namespace tapline {

namespace {

using engine::Decimal;
using engine::Error;

// year, day of the month and second joined as digits: 2024, 5 and 7 give 202457.
uint32_t ClockSeed() {
  // With a four-digit year the joined digits number at most eight, which fits 32 bits. Different
  // times can give one seed: day 1 at second 15 and day 11 at second 5 both give 2024115 in 2024.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string digits =
      std::to_string(local.tm_year + 1900) + std::to_string(local.tm_mday) + std::to_string(local.tm_sec);
  return static_cast<uint32_t>(std::stoull(digits));
}

Note NewSection(int32_t bpm) {
  Note section;
  section.lengthInSteps = BeatmapChartConverter::kSectionLength;
  section.bpm = bpm;
  section.mustHitSection = true;
  section.changeBPM = false;
  section.typeOfSection = 0;
  return section;
}

// A taken millisecond moves the entry to the next free one.
void AddHitSound(HitSoundList& hits, std::set<int64_t>& taken, int64_t time, const std::string& sample) {
  // An object without a sample must not occupy a millisecond.
  if (sample.empty()) return;
  while (taken.count(time)) ++time;
  taken.insert(time);
  // Entries keep the order they were added in, which need not be the order of time: the end of a
  // long hold comes before the start of the next object. Only the file name of the sample is kept.
  hits.emplace_back(static_cast<int32_t>(time), std::filesystem::path(sample).filename().string());
}

engine::Result<int64_t> WholeMs(const Decimal& ms) {
  auto value = ms.ToInt64();
  if (!value) return Error{"a hit time beyond range"};
  return value.Value();
}

}  // namespace

BeatmapChartConverter::BeatmapChartConverter(std::string beatmapPath, std::string outputFolder)
    : beatmapPath_(std::move(beatmapPath)), outputFolder_(std::move(outputFolder)) {
  // Uses the member because the parameter has already been moved from.
  auto loaded = ImportedBeatmap::Load(beatmapPath_, true);
  if (loaded) {
    beatmap_ = std::move(loaded).Value();
  } else {
    loadError_ = loaded.ErrorMessage();
  }
}

engine::Result<std::string> BeatmapChartConverter::Capitalize(const std::string& text) {
  if (text.empty()) return Error{"ARGH!"};
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so the loop takes in the whole first
  // one: for "é", two bytes, first becomes 2 and no character is split.
  size_t first = 1;
  while (first < text.size() && (static_cast<unsigned char>(text[first]) & 0xC0) == 0x80) ++first;
  return engine::TextCase::ToUpper(text.substr(0, first)) + text.substr(first);
}

engine::Result<int32_t> BeatmapChartConverter::TempoOf(float beatLength) {
  auto b = Decimal::FromFloat(beatLength);
  if (!b) return Error{"the beat length " + b.ErrorMessage()};
  // Tested before the division, which has no result for 0.
  if (b->IsZero()) return Error{"a beat length of 0 gives no tempo"};
  auto perBeat = Decimal::Divide(Decimal(1000), b.Value());
  if (!perBeat) return Error{"the tempo " + perBeat.ErrorMessage()};
  auto bpm = Decimal::Multiply(perBeat.Value(), Decimal(60));
  if (!bpm) return Error{"the tempo " + bpm.ErrorMessage()};
  // A beat of 500 ms gives 1000 / 500 * 60 = 120. For 300 ms the quotient is a cut-off 3.33...,
  // the product lies just under 200, and rounding before the conversion gives 200 rather than 199.
  auto whole = bpm->Round(0).ToInt32();
  if (!whole) return Error{"the tempo is beyond 32 bits"};
  return whole.Value();
}

// Reads beatmap_ unchecked, so it may be called only once a beatmap is loaded; Convert makes sure
// of that.
int32_t BeatmapChartConverter::PickLane(float x, float y, int32_t hitSoundFlags) {
  if (beatmap_->GameMode != BeatmapGameMode::Taiko) {
    // A cell is a sixteenth of MaxX and serves both axes. With MaxX 512 it is 32, so x 100 and y
    // 200 give column 3 and row 6, and 9 % 4 is lane 1.
    const float cell = beatmap_->SourceBeatmap->MaxX * 0.0625f;
    // Written as a negation so that NaN is caught along with 0 and negative widths.
    if (!(cell > 0)) return 0;
    const float column = std::floor(x / cell);
    const float row = std::floor(y / cell);
    const float sum = std::fabs(column + row);
    // Must come before the cast, because converting a float that the integer type cannot hold is
    // undefined.
    if (!std::isfinite(sum) || sum > 1e9f) return 0;
    return static_cast<int32_t>(static_cast<int64_t>(sum) % 4);
  }
  // An object without flags repeats the lane last drawn, so the result depends on the objects
  // before it.
  if (hitSoundFlags == 0) return rememberedLane_;
  // Compares the whole value and not one bit: flags of 10 draw from the wider range.
  rememberedLane_ = hitSoundFlags == 8 ? engine::Random::Range(3, 5) : engine::Random::Range(1, 5);
  return rememberedLane_;
}

engine::Result<ConvertedChart> BeatmapChartConverter::Convert(const std::string& songName,
                                                              const std::string& fileName,
                                                              bool renderHitSounds, int32_t hitSoundLevel,
                                                              const ChartSongOptions& options) {
  chartBaseName_ = fileName;
  auto capitalized = Capitalize(fileName);
  if (!capitalized) return Error{capitalized.ErrorMessage()};
  const std::string name = capitalized.Value();
  if (!beatmap_) {
    const std::string message = "Error while converting " + name + " : Beatmap is null";
    engine::Log::Error(message);
    // The log gets the general message, while the caller gets the reason of the failed load if
    // there is one.
    return Error{loadError_.empty() ? message : loadError_};
  }
  // Has to precede the first PickLane and the folder number, which both draw from this generator.
  engine::Random::InitState(ClockSeed());

  const std::string beatmapFolder = engine::Files::DirectoryName(beatmapPath_);
  auto table = HitSoundSampleTable::LoadFromFolder(beatmapFolder.empty() ? "." : beatmapFolder);
  if (!table) return Error{table.ErrorMessage()};

  ConvertedChart out;
  AsyncChartLoader& chart = out.chart;
  chart.songName = songName;
  // Difficulty 6 doubles the scroll speed; 3 and below leave it unchanged, and 9 and above triple
  // it.
  const float factor = std::clamp(beatmap_->OverallDifficulty / 3.0f, 1.0f, 3.0f);
  chart.speed = options.scrollSpeed * factor;
  chart.player2 = options.secondPlayer;
  chart.player1 = options.firstPlayer;
  auto bpm = TempoOf(beatmap_->BPM);
  if (!bpm) return Error{"beatmap " + engine::Files::FileName(beatmapPath_) + ": " + bpm.ErrorMessage()};

  Note current = NewSection(bpm.Value());
  engine::Log::Info("Converting " + name + " with " + std::to_string(beatmap_->HitObjects.size()) +
                    " hitobjects");
  std::set<int64_t> taken;
  for (const auto& object : beatmap_->HitObjects) {
    // Stores the section of the previous object before opening a new one, so the chart starts with
    // an empty section and three objects give four sections. The assignment below makes the
    // moved-from section usable again.
    chart.sections.push_back(std::move(current));
    current = NewSection(bpm.Value());
    const int32_t lane = PickLane(object->x, object->y, object->HitSound);
    auto start = WholeMs(object->StartTime.Truncate());
    if (!start) return Error{start.ErrorMessage()};
    auto startPoint = beatmap_->GetTimingPoint(start.Value(), true);
    if (!startPoint) return Error{startPoint.ErrorMessage()};
    const std::string startSample =
        table->Lookup(startPoint->SampleSet, object->HitSound, startPoint->SampleIndex);
    if (!object->IsHold()) {
      current.sectionNotes.notes.push_back(SectionNoteEntry{object->StartTime.ToDouble(), lane, 0});
      AddHitSound(out.hitSounds, taken, start.Value(), startSample);
      continue;
    }
    // The cast relies on IsHold() above being true for hold objects only.
    const auto& hold = static_cast<const HoldHitObject&>(*object);
    current.sectionNotes.notes.push_back(
        SectionNoteEntry{object->StartTime.ToDouble(), lane, hold.Duration.ToDouble()});
    auto end = WholeMs(object->EndTime().Truncate());
    if (!end) return Error{end.ErrorMessage()};
    auto endPoint = beatmap_->GetTimingPoint(end.Value(), true);
    if (!endPoint) return Error{endPoint.ErrorMessage()};
    // The start goes in before the end, so in a hold of no length at 1000 the start keeps 1000 and
    // the end moves to 1001, or further if that is taken.
    AddHitSound(out.hitSounds, taken, start.Value(), startSample);
    AddHitSound(out.hitSounds, taken, end.Value(),
                table->Lookup(endPoint->SampleSet, object->HitSound, endPoint->SampleIndex));
  }
  chart.sections.push_back(std::move(current));
  // Set before the chart is written, as the writer works from this object. Hit sounds that were
  // asked for but not found leave it false.
  chart.needsVoices = renderHitSounds && !out.hitSounds.empty();

  std::string folder = outputFolder_;
  std::string musicFolder = engine::Files::Combine(folder, "music");
  // With its own folder the chart and its audio lie together under plain names; otherwise the
  // audio paths point into "music" and carry the song's name.
  if (options.useOwnFolder) {
    folder = engine::Files::Combine(folder, name + "_" + std::to_string(engine::Random::Range(0, 1000)));
    musicFolder = folder;
  }
  // The output folder and what the converter makes in it, none reached through a link.
  const std::filesystem::path root = engine::Files::FolderOf(outputFolder_);
  engine::Status created = engine::Files::CreateDirectories(folder, root);
  if (!created) return Error{created.ErrorMessage()};
  out.folder = folder;
  out.chartPath = engine::Files::Combine(folder, engine::TextCase::ToLower(name) + ".json");
  ChartJsonWriter(chart).WriteChart(out.chartPath, root);
  out.instrumentalPath =
      engine::Files::Combine(musicFolder, options.useOwnFolder ? "Inst.ogg" : name + "_Inst.ogg");
  out.voicesPath =
      engine::Files::Combine(musicFolder, options.useOwnFolder ? "Voices.ogg" : name + "_Voices.ogg");
  // Optional, and called before the mixing step, which is given the path of the instrumental.
  if (placeInstrumental) {
    engine::Status placed = placeInstrumental(out.instrumentalPath);
    if (!placed) return Error{placed.ErrorMessage()};
  }
  if (chart.needsVoices) {
    engine::Status mixed =
        HitSoundMixer::MixHitSounds(std::filesystem::absolute(out.instrumentalPath).string(), out.hitSounds,
                                    std::filesystem::absolute(out.voicesPath).string(),
                                    beatmapFolder.empty() ? "." : beatmapFolder, hitSoundLevel, mixer_);
    // A failed mix does not fail the conversion: the chart is already written, so the result is
    // still returned with voicesMixed false and the reason in mixError.
    out.voicesMixed = mixed.Ok();
    if (!mixed) {
      out.mixError = mixed.ErrorMessage();
      engine::Log::Error("Voices of " + name + " not mixed: " + out.mixError);
    }
  }
  return out;
}

engine::Status BeatmapChartConverter::AppendToSongList(const std::string& folder, const std::string& line) {
  return engine::Files::AppendLine(engine::Files::Combine(folder, "freeplaySonglist.txt"), line, folder);
}

}  // namespace tapline
