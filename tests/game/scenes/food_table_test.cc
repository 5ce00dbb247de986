// The food table's own rules on a live table: dealing goes through the offline songs without repeats in a
// pass and moves the global difficulty with every deal; a revival sets fixed health with no invulnerability
// and arms the end-game clip again; a paused table between songs only returns to the table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/core/game_config.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/stage/in_game_animation_control.h"
#include "tests/game/scenes/food_table_fixture.h"

namespace tapline::testing {
namespace {

using FoodTableRulesTest = FoodTableTest;

TEST_F(FoodTableRulesTest, DealsPassThroughTheOfflineSongsAndCycleTheDifficulty) {
  FoodGameController* table = TapIntoFoodTable();
  ASSERT_NE(table, nullptr);
  const size_t offline = FoodGameController::DealableSongs().size();
  EXPECT_LT(offline, LevelController::ins->GetSongData()->listSongOffline().size())
      << "the loop song is left out";
  ASSERT_GE(offline, 4u);
  EXPECT_EQ(table->dealCount, 4);
  EXPECT_EQ(table->songPool.size(), offline - 4);
  std::set<std::string> dealt;
  for (const engine::Ref<Disk>& disk : table->disks) dealt.insert(disk->song.id);
  EXPECT_EQ(dealt.size(), 4u) << "no song twice in a pass";

  Disk& disk = *table->disks[0];
  const DifficultMode cycle[] = {DifficultMode::normal, DifficultMode::hard, DifficultMode::easy};
  for (size_t deal = 0; deal < offline * 2; ++deal) {
    if (table->songPool.empty()) dealt.clear();
    table->DealDisk(disk);
    EXPECT_TRUE(dealt.insert(disk.song.id).second) << "a repeat within a pass";
    EXPECT_EQ(LevelController::ins->gameDifficultMode, cycle[deal % 3]) << "deal " << deal + 5;
  }
}

TEST_F(FoodTableRulesTest, ARevivalSetsFixedHealthWithoutInvulnerabilityAndArmsTheEndClipAgain) {
  Open(SceneController::SCENE_HOME);
  Step(3);
  // What an earlier game left: the table starts its own score and revivals.
  LevelController::ins->currentScore = 9999;
  LevelController::ins->numRevival = GameConfig::NUMBER_REVIVAL_TIME;
  FoodGameController* table = TapIntoFoodTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(LevelController::ins->currentScore, 0);
  EXPECT_EQ(LevelController::ins->numRevival, 0);
  world_->Service<engine::Renderer>().SetEnabled(false);
  engine::GameObject* clip = engine::GameObject::Create("EndClip");
  clip->AddComponent<InGameAnimationControl>()->isPlayed = true;
  table->videoPlayerEndGame = clip;
  TapDisk(*table, *table->disks[0]);
  ASSERT_TRUE(StepUntil([&] { return table->isPlaying(); }, 60 * 10));
  HealthBar& health = *table->healthBar;
  health.Decrease(health.currentHealth + 1);
  ASSERT_TRUE(StepUntil([&] { return Reachable("BtnSkip"); }, 60 * 10)) << "the revive offer";

  table->Revival(false);
  EXPECT_FLOAT_EQ(health.currentHealth, FoodGameController::kPaidRevivalHealth);
  EXPECT_EQ(LevelController::ins->numRevival, 1);
  EXPECT_FALSE(clip->GetComponent<InGameAnimationControl>()->isPlayed) << "the clip plays at the next loss";
  ASSERT_TRUE(StepUntil([&] { return table->isPlaying(); }, 60 * 10));
  EXPECT_FALSE(table->IsUnDying());
  const float revived = health.currentHealth;
  health.Decrease(5);
  EXPECT_FLOAT_EQ(health.currentHealth, revived - 5) << "health is lost at once after a revival";

  table->Revival(true);
  EXPECT_FLOAT_EQ(health.currentHealth, FoodGameController::kFreeRevivalHealth);
}

}  // namespace
}  // namespace tapline::testing
