#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/text/decimal.h"
#include "game/chart/import/parsed_beatmap.h"

namespace tapline {

enum class BeatmapGameMode { Standard = 0, Mania = 1, CTB = 2, Taiko = 3 };

class RhythmBeatMap;

// A hit object of the model. Times and durations are milliseconds as decimals, exact for whole ones.
class IHitObject {
 public:
  virtual ~IHitObject() = default;
  virtual bool IsHold() const = 0;

  engine::Decimal StartTime;
  // The stored end time; EndTime() reads StartTime while it is zero.
  engine::Decimal StoredEndTime;
  engine::Decimal EndTime() const { return StoredEndTime.IsZero() ? StartTime : StoredEndTime; }
  const RhythmBeatMap* OwnerBeatmap = nullptr;
  // 97 to 105: the cell of a 3 x 3 grid numbered like a keypad, plus 96.
  int32_t Key = 0;
  int32_t HitSound = 0;
  bool NewCombo = false;
  float BeatLength = 0;
  const ParsedHitObject* SourceObject = nullptr;
  float x = 0;
  float y = 0;
};

class SingleHitObject : public IHitObject {
 public:
  bool IsHold() const override { return false; }
};

class HoldHitObject : public IHitObject {
 public:
  bool IsHold() const override { return true; }
  engine::Decimal Duration;
  int32_t Slides = 0;
};

// One beatmap in memory: metadata, difficulty, timing points and hit objects, with the timing lookups the
// converter asks. The lookups take the points in list order (the file's) and sort nothing.
class RhythmBeatMap {
 public:
  RhythmBeatMap() = default;
  // Hit objects point back at their beatmap, so a model stays where it was built.
  RhythmBeatMap(const RhythmBeatMap&) = delete;
  RhythmBeatMap& operator=(const RhythmBeatMap&) = delete;
  virtual ~RhythmBeatMap() = default;

  int32_t Id = 0;
  std::string Title;
  std::string Artist;
  std::string Creator;
  std::string Version;
  std::shared_ptr<std::vector<std::string>> Tags;
  // A beat length in milliseconds taken from a timing point, not beats per minute.
  float BPM = 0;
  int64_t MSPB = 0;
  std::vector<std::unique_ptr<IHitObject>> HitObjects;
  std::string SongPath;
  float HPDrainRate = 0;
  float OverallDifficulty = 0;
  float ApproachRate = 0;
  std::string Background;
  std::string Video;
  int64_t VideoStartUp = 0;
  int32_t SleepTime = 0;
  std::shared_ptr<std::vector<BeatmapBreak>> Breaks;
  std::shared_ptr<std::vector<TimingPoint>> TimingPoints;
  // The raw mode number of the file.
  int32_t beatmapType = 0;
  float SliderMultiplier = 0;
  float CircleSizeBase = 3.0f;
  float cs = 0;
  BeatmapGameMode GameMode = BeatmapGameMode::Standard;
  std::string FilePath;

  float CircleSize() const { return cs > CircleSizeBase ? cs : CircleSizeBase; }
  void SetCircleSize(float value) { cs = value; }
  int32_t Timing300() const { return 0; }
  int32_t Timing100() const { return 0; }
  int32_t Timing50() const { return 0; }

  // The point in force at t (the last with Offset <= t), else the first. No list gives none (nullptr);
  // an empty list is an error.
  engine::Result<const TimingPoint*> GetTimingPointAt(int64_t t) const;
  // The point after the one in force at t; the first point before every point.
  engine::Result<const TimingPoint*> GetNextTimingPoint(int64_t t) const;
  // With `samples` false: the last uninherited point at or before t, else the first. With `samples` true
  // every point is passed over, so the answer carries the first point's sample settings whatever t; at
  // t = 0 it is a new point of offset 0 and beat length -100.
  engine::Result<TimingPoint> GetTimingPoint(int64_t t, bool samples) const;
  // The first inherited point at or after t, or nullptr.
  const TimingPoint* FindVelocityPointFrom(int64_t t) const;

  // One line of label and value pairs.
  std::string Describe() const;

  // The model's own JSON form: metadata keys and "objects", a text holding a JSON array of hit objects.
  static engine::Result<std::unique_ptr<RhythmBeatMap>> Load(const std::string& path);
  static engine::Result<std::unique_ptr<RhythmBeatMap>> FromJsonText(std::string_view text,
                                                                     const std::string& path);

  static const char* GameModeName(BeatmapGameMode mode);
};

}  // namespace tapline
