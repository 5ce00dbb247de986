/*
 * Checks how a stage's list of per-difficulty values is resolved into one MapConfig and how that
 * config is written onto a MapData. GetConfig clamps the difficulty into the list and, for hell
 * (3), replaces a record whose damage is unset with the game-wide values. ApplyTo then copies the
 * values that are set and leaves the stage's own where the config holds -1.
 */
#include "game/stage/map_data_config_v2.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/core/game_config.h"
#include "game/stage/map_data.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

void ExpectConfig(const MapConfig& actual, const MapConfig& expected, int difficulty) {
  EXPECT_FLOAT_EQ(actual.enemyDamage, expected.enemyDamage) << difficulty;
  EXPECT_EQ(actual.minHPRemainWhenEnemyDamage, expected.minHPRemainWhenEnemyDamage) << difficulty;
  EXPECT_FLOAT_EQ(actual.minSpeed, expected.minSpeed) << difficulty;
}

TEST(MapDataConfigV2Test, DifficultiesAreClampedAndHellFallsBackToTheGameValues) {
  const MapConfig hell{static_cast<float>(GameConfig::HELL_MODE_ENEMY_DAMAGE),
                       GameConfig::HELL_MODE_ENEMY_DAMAGE_MIN_HEALTH,
                       static_cast<float>(GameConfig::HELL_MODE_MIN_SPEED)};
  // An empty list is valid: difficulty 1 gives a default config and 3 still gives the hell values.
  const MapDataConfigV2 none;
  ExpectConfig(none.GetConfig(1), {}, 1);
  ExpectConfig(none.GetConfig(3), hell, 3);

  // Difficulties 3 and 7 both clamp to the second record, whose damage is -1. Only 3 turns into
  // the hell values; 7 returns the record as it stands.
  const MapDataConfigV2 two{{MapConfig{1, 2, 3}, MapConfig{-1, -1, 2}}};
  const struct {
    int difficulty;
    MapConfig expected;
  } cases[] = {{-4, {1, 2, 3}},  {0, {1, 2, 3}}, {1, {-1, -1, 2}},
               {2, {-1, -1, 2}}, {3, hell},      {7, {-1, -1, 2}}};
  for (const auto& c : cases) ExpectConfig(two.GetConfig(c.difficulty), c.expected, c.difficulty);

  // A stage's own hell damage keeps its own values.
  const MapDataConfigV2 ownHell{{MapConfig{}, MapConfig{}, MapConfig{}, MapConfig{4, -1, -1}}};
  // Damage alone decides the fallback: with 4 set, the two -1 values stay unset and are not filled
  // from the hell constants.
  ExpectConfig(ownHell.GetConfig(3), {4, -1, -1}, 3);
}

TEST(MapDataConfigV2Test, TheHellValuesAreACopyAndTheListedRecordKeepsItsAuthoredValues) {
  MapDataConfigV2 one{{MapConfig{-1, 4, 1.5f}}};
  for (int d = 0; d < 3; ++d) ExpectConfig(one.GetConfig(d), {-1, 4, 1.5f}, d);
  EXPECT_FLOAT_EQ(one.GetConfig(3).enemyDamage, static_cast<float>(GameConfig::HELL_MODE_ENEMY_DAMAGE));
  ExpectConfig(one.difficultyConfigs[0], {-1, 4, 1.5f}, 3);
  // Normal after hell does not inherit hell's damage.
  ExpectConfig(one.GetConfig(1), {-1, 4, 1.5f}, 1);

  // Only -1 counts as unset.
  const MapDataConfigV2 zero{{MapConfig{}, MapConfig{0, -1, -1}}};
  // A damage of 0 is a real setting, so hell does not replace it.
  ExpectConfig(zero.GetConfig(3), {0, -1, -1}, 3);
}

class MapConfigApplyTest : public engine::testing::WorldTest {};

TEST_F(MapConfigApplyTest, OnlySetValuesReachTheStage) {
  MapData* stage = engine::GameObject::Create("stage")->AddComponent<MapData>();
  stage->enemyDamage = 0.5f;
  stage->minHPRemainWhenEnemyDamage = 3;
  MapConfig{-1, -1, 2}.ApplyTo(*stage);
  EXPECT_FLOAT_EQ(stage->enemyDamage, 0.5f);
  EXPECT_EQ(stage->minHPRemainWhenEnemyDamage, 3);
  MapConfig{2, 7, -1}.ApplyTo(*stage);
  EXPECT_FLOAT_EQ(stage->enemyDamage, 2);
  EXPECT_EQ(stage->minHPRemainWhenEnemyDamage, 7);
}

}  // namespace
}  // namespace tapline
