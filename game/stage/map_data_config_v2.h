#pragma once

#include <vector>

#include "engine/core/value_type.h"

namespace tapline {

class MapData;

// A stage's play values for one difficulty; -1 leaves the stage's or the game's value.
struct MapConfig {
  float enemyDamage = -1;
  int minHPRemainWhenEnemyDamage = -1;
  // Above 0: the lowest start speed, as a multiple of the base speed.
  float minSpeed = -1;

  static void Describe(engine::RecordBuilder<MapConfig>& record);
  // Copies the set enemy damage values into the stage.
  void ApplyTo(MapData& stage) const;
};

// A stage's per-difficulty play values, in difficulty order (easy, normal, hard, hell).
struct MapDataConfigV2 {
  std::vector<MapConfig> difficultyConfigs;

  static void Describe(engine::RecordBuilder<MapDataConfigV2>& record);
  // The entry of the level's current difficulty.
  MapConfig GetCurrentConfig() const;
  // The entry of `difficulty` clamped to the list (all -1 when it is empty); hell without its own enemy
  // damage takes the game's hell values.
  MapConfig GetConfig(int difficulty) const;
};

}  // namespace tapline
