#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "game/chart/import/parsed_beatmap.h"

namespace tapline {

// Caps for a beatmap file from outside; each is far above a real beatmap.
struct BeatmapLimits {
  size_t maxBytes = 8 * 1024 * 1024;
  size_t maxLineBytes = 64 * 1024;
  size_t maxHitObjects = 100'000;
  size_t maxTimingPoints = 10'000;
};

// Reads a beatmap text file line by line into a ParsedBeatmap. Values are read leniently (a value that does
// not parse is 0, 0.0 or false); only malformed lines fail, with "beatmap <file>: line N: why".
class BeatmapSectionReader {
 public:
  BeatmapSectionReader(std::string path, ParsedBeatmap& target, bool readHitObjects,
                       BeatmapLimits limits = {});

  engine::Status ReadFile();
  // The same over text already in memory (the fuzz target and the benchmark read no file).
  engine::Status ReadText(std::string_view text);

  // One non-blank line without carriage returns.
  engine::Status ProcessLine(std::string_view line);

  // "version" before anything, "header" after the format's first line, else the last header in lower case.
  const std::string& CurrentSection() const { return section_; }

  // The value parsers, in the invariant culture.
  static int32_t ParseInt(std::string_view text);
  // Any text holding "1E+" is 1.0; group separators are allowed; what does not parse (or is not finite)
  // is 0.
  static float ParseCoordinate(std::string_view text);
  static float ParseDecimal(std::string_view text);
  static bool ParseFlag(std::string_view text);

 private:
  engine::Status ReadKeyValue(std::string_view line);
  engine::Status ReadTimingPoint(std::string_view line);
  engine::Status ReadHitObject(std::string_view line);
  void ReadEvent(std::string_view line);
  // The last inherited point at or before the time, else the first point.
  const TimingPoint* FindVelocityTimingPoint(int32_t time) const;
  engine::Status Fail(const std::string& why) const;

  std::string path_;
  ParsedBeatmap& target_;
  bool readHitObjects_;
  BeatmapLimits limits_;
  std::string section_ = "version";
  size_t lineNumber_ = 0;
};

}  // namespace tapline
