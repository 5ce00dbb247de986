#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tapline {

// The plain records a beatmap text file is read into (BeatmapSectionReader), before the model is built.

struct TimingPoint {
  int32_t Offset = 0;
  // Milliseconds per beat; negative for an inherited point, which carries a slider velocity.
  float BeatLength = 0;
  int32_t Meter = 0;
  int32_t SampleSet = 0;
  int32_t SampleIndex = 0;
  int32_t Volume = 0;
  bool Uninherited = false;
  bool Kiai = false;
};

struct CurvePoint {
  float x = 0;
  float y = 0;
  int32_t Tag = 0;
};

struct BeatmapBreak {
  int64_t Start = 0;
  int64_t End = 0;
  int64_t Length() const { return End - Start; }
};

enum class CurveType { NONE = 0, BREZIER = 1, CATMULL = 2, LINEAR = 3, PASSTHROUGH = 4, LONGNOTE = 5 };

enum class ParsedKind { Circle, Slider, Spinner };

struct ParsedHitObject {
  explicit ParsedHitObject(ParsedKind kind) : Kind(kind) {}
  virtual ~ParsedHitObject() = default;

  ParsedKind Kind;
  float x = 0;
  float y = 0;
  int32_t Time = 0;
  int32_t HitSound = 0;
  std::vector<int32_t> Samples;
  bool NewCombo = false;
};

struct ParsedCircle : ParsedHitObject {
  ParsedCircle() : ParsedHitObject(ParsedKind::Circle) {}
};

struct ParsedSpinner : ParsedHitObject {
  ParsedSpinner() : ParsedHitObject(ParsedKind::Spinner) {}
  int32_t EndTime = 0;
};

// A slider, or a hold note when Curve is LONGNOTE.
struct ParsedSlider : ParsedHitObject {
  ParsedSlider() : ParsedHitObject(ParsedKind::Slider) {}
  CurveType Curve = CurveType::NONE;
  std::vector<CurvePoint> CurvePoints;
  int32_t Slides = 0;
  float PixelLength = 0;
  int32_t ExtraValue = 0;
  std::vector<int32_t> EdgeSounds;
  // The inherited point in force at Time when the line was read (a copy: points never change after).
  TimingPoint Timing;
  int64_t HoldEnd = 0;
};

struct ComboColour {
  uint8_t Red = 0;
  uint8_t Green = 0;
  uint8_t Blue = 0;
};

struct ParsedBeatmap {
  // Absent without a version line; digits only (maybe none) with one.
  std::optional<std::string> FormatVersion;
  std::string AudioFileName;
  int32_t AudioLeadIn = 0;
  int32_t PreviewTime = 0;
  bool Countdown = false;
  std::string SampleSet;
  float StackLeniency = 0;
  int32_t Mode = 0;
  bool LetterboxInBreaks = false;
  bool WidescreenStoryboard = false;
  std::string Video;
  int64_t VideoStartUp = 0;
  std::vector<BeatmapBreak> Breaks;
  std::vector<int32_t> Bookmarks;
  float DistanceSpacing = 0;
  int32_t BeatDivisor = 0;
  int32_t GridSize = 0;
  int32_t TimelineZoom = 0;
  std::string Title;
  std::string Artist;
  std::string Creator;
  std::string Version;
  std::string Source;
  // Shared with the model built from this record.
  std::shared_ptr<std::vector<std::string>> Tags = std::make_shared<std::vector<std::string>>();
  int32_t BeatmapID = 0;
  int32_t BeatmapSetID = 0;
  float HPDrainRate = 0;
  float CircleSize = 0;
  float OverallDifficulty = 0;
  float ApproachRate = 0;
  float SliderMultiplier = 0;
  float SliderTickRate = 0;
  // Shared with the model built from this record; file order.
  std::shared_ptr<std::vector<TimingPoint>> TimingPoints = std::make_shared<std::vector<TimingPoint>>();
  std::vector<ComboColour> Colours;
  std::vector<std::unique_ptr<ParsedHitObject>> HitObjects;
  std::string Background;
  bool ReadHitObjects = false;
  // Bounds of the hit objects' positions; they start at 0.
  float MaxX = 0;
  float MaxY = 0;
  float MinX = 0;
  float MinY = 0;

  // One "Label: value" line per field, for the log.
  std::string Describe() const;
};

}  // namespace tapline
