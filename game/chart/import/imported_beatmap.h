#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/core/result.h"
#include "game/chart/import/beatmap_model.h"
#include "game/chart/import/beatmap_section_reader.h"

namespace tapline {

// A beatmap model read from a file, keeping the parsed record it was built from (they share the tags and
// timing points). Load reads the file and builds the model; every failure names the file.
class ImportedBeatmap : public RhythmBeatMap {
 public:
  std::unique_ptr<ParsedBeatmap> SourceBeatmap;

  static engine::Result<std::unique_ptr<ImportedBeatmap>> Load(const std::string& path, bool readHitObjects,
                                                               BeatmapLimits limits = {});
  // The same over text in memory, `path` naming it in errors.
  static engine::Result<std::unique_ptr<ImportedBeatmap>> LoadText(std::string_view text,
                                                                   const std::string& path,
                                                                   bool readHitObjects,
                                                                   BeatmapLimits limits = {});
  // Builds the model from a parsed record, which it takes over.
  static engine::Result<std::unique_ptr<ImportedBeatmap>> Build(std::unique_ptr<ParsedBeatmap> parsed,
                                                                const std::string& path, bool readHitObjects);

  // The last uninherited point at or before the time, else the first point; none without points.
  static const TimingPoint* FindBeatTimingPoint(int32_t time, const ParsedBeatmap& beatmap);
  // Uniform in [lower, upper), drawn again while it equals `excluded`.
  static int32_t RandomKeyExcept(int32_t lower, int32_t upper, int32_t excluded);
  // The generator of the key draws, seeded once from the clock.
  static engine::RandomSource& KeyRandom();

 private:
  static engine::Result<std::unique_ptr<ImportedBeatmap>> ReadAndBuild(
      const std::string& path, bool readHitObjects, BeatmapLimits limits,
      const std::function<engine::Status(BeatmapSectionReader&)>& read);
};

}  // namespace tapline
