#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/result.h"
#include "game/chart/async_chart_loader.h"
#include "game/chart/import/hit_sound_mixer.h"
#include "game/chart/import/imported_beatmap.h"

namespace tapline {

struct ChartSongOptions {
  std::string secondPlayer = "sk";
  std::string firstPlayer = "dv";
  float scrollSpeed = 1.0f;
  // The song gets a folder of its own (name_n) with plain audio names (Inst.ogg, Voices.ogg).
  bool useOwnFolder = false;
};

// What one conversion wrote.
struct ConvertedChart {
  AsyncChartLoader chart;
  HitSoundList hitSounds;
  std::string folder;
  std::string chartPath;
  std::string instrumentalPath;
  std::string voicesPath;
  // Whether a voices track was asked for and mixed; a failed mix leaves its reason here.
  bool voicesMixed = false;
  std::string mixError;
};

// Turns one beatmap file into a section-layout chart: one section per hit object, each hit on a lane, and
// the hits' samples into a voices track.
class BeatmapChartConverter {
 public:
  static constexpr int32_t kSectionLength = 16;

  // Reads the beatmap at once; a failed read leaves no beatmap and its error in LoadError().
  BeatmapChartConverter(std::string beatmapPath, std::string outputFolder);

  const ImportedBeatmap* Beatmap() const { return beatmap_.get(); }
  const std::string& LoadError() const { return loadError_; }
  const std::string& OutputFolder() const { return outputFolder_; }
  void SetOutputFolder(std::string folder) { outputFolder_ = std::move(folder); }
  const std::string& BeatmapPath() const { return beatmapPath_; }
  const std::string& ChartBaseName() const { return chartBaseName_; }
  HitSoundMixer::Settings& Mixer() { return mixer_; }
  // Puts the instrumental track in place once its path is known, before the voices are mixed over it; a
  // failure ends the conversion. Unset: the track is expected to be there already.
  std::function<engine::Status(const std::string& instrumentalPath)> placeInstrumental;

  // The output folder is left as it was: every conversion with `useOwnFolder` gets its own song folder in
  // it.
  engine::Result<ConvertedChart> Convert(const std::string& songName, const std::string& fileName,
                                         bool renderHitSounds, int32_t hitSoundLevel,
                                         const ChartSongOptions& options = {});

  int32_t PickLane(float x, float y, int32_t hitSoundFlags);
  static engine::Result<std::string> Capitalize(const std::string& text);
  // round-half-even(1000 / beatLength x 60) in decimals, the beat length first cut to 7 digits.
  static engine::Result<int32_t> TempoOf(float beatLength);
  static engine::Status AppendToSongList(const std::string& folder, const std::string& line);

 private:
  std::string beatmapPath_;
  std::string outputFolder_;
  std::string chartBaseName_;
  std::unique_ptr<ImportedBeatmap> beatmap_;
  std::string loadError_;
  int32_t rememberedLane_ = 0;
  HitSoundMixer::Settings mixer_;
};

}  // namespace tapline
