/*
 * Selects a stage's play values for a difficulty and can write the enemy damage part into the
 * stage. GetCurrentConfig takes the difficulty from the level controller, or normal without one,
 * and leaves the choice to GetConfig. That returns a copy, so filling in hell values never alters
 * the stored list. ApplyTo is a separate step and does not carry minSpeed.
 */
#include "game/stage/map_data_config_v2.h"

#include <algorithm>

#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/stage/map_data.h"

namespace tapline {

void MapConfig::Describe(engine::RecordBuilder<MapConfig>& record) {
  record.Field("enemyDamage", &MapConfig::enemyDamage)
      .Field("minHPRemainWhenEnemyDamage", &MapConfig::minHPRemainWhenEnemyDamage)
      .Field("minSpeed", &MapConfig::minSpeed);
}

void MapConfig::ApplyTo(MapData& stage) const {
  if (enemyDamage != -1) stage.enemyDamage = enemyDamage;
  if (minHPRemainWhenEnemyDamage != -1) stage.minHPRemainWhenEnemyDamage = minHPRemainWhenEnemyDamage;
}

void MapDataConfigV2::Describe(engine::RecordBuilder<MapDataConfigV2>& record) {
  record.Field("difficultyConfigs", &MapDataConfigV2::difficultyConfigs);
}

MapConfig MapDataConfigV2::GetCurrentConfig() const {
  const LevelController* level = LevelController::ins.Get();
  return GetConfig(static_cast<int>(level ? level->gameDifficultMode : DifficultMode::normal));
}

MapConfig MapDataConfigV2::GetConfig(int difficulty) const {
  // An empty list gives -1 and must bypass std::clamp, whose upper bound may not lie below the
  // lower. With two entries, difficulty 3 reads entry 1.
  const int last = static_cast<int>(difficultyConfigs.size()) - 1;
  MapConfig config =
      last < 0 ? MapConfig{} : difficultyConfigs[static_cast<size_t>(std::clamp(difficulty, 0, last))];
  // Tests the requested difficulty, not the clamped index, so hell is filled in even from a short
  // or empty list.
  if (difficulty == static_cast<int>(DifficultMode::hell) && config.enemyDamage == -1) {
    config.enemyDamage = static_cast<float>(GameConfig::HELL_MODE_ENEMY_DAMAGE);
    config.minHPRemainWhenEnemyDamage = GameConfig::HELL_MODE_ENEMY_DAMAGE_MIN_HEALTH;
    config.minSpeed = static_cast<float>(GameConfig::HELL_MODE_MIN_SPEED);
  }
  return config;
}

}  // namespace tapline
