#pragma once

#include <cstdint>

namespace tapline {

class LevelData;

// How a chart's notes split between the two sides of a two-player song, and the score multipliers that
// let both sides reach about the same score. A short note weighs 1, a long note its travelled length in
// note sizes, rounded up.
struct TwoMarlixChartBalance {
  int32_t totalWeight = 0;
  // The notes with mustHitSection set: the stage's player character.
  int32_t firstWeight = 0;
  int32_t secondWeight = 0;
  float firstMultiplier = 1;
  float secondMultiplier = 1;
  const LevelData* levelData = nullptr;

  // `speed` is the notes' speed in world units a second. A chart without notes gives both sides 1.00.
  static TwoMarlixChartBalance Of(const LevelData& chart, float speed);
  static int32_t NoteWeight(float length, float speed);
};

}  // namespace tapline
