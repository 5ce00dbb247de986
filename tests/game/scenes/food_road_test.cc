// The food table as a player plays it: the mode select's Food button, a disk tapped, its excerpt played by
// lane keys, its food eaten, a second disk left unplayed until health runs out, the revive offer declined,
// and the food result with one disk eaten and its best stored.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/renderer.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/core/game_helper.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/modes/food/food_game_controller.h"
#include "game/results/vantor_game_result_food.h"
#include "game/storage/player_data_store.h"
#include "tests/game/gameplay/keyboard_player.h"
#include "tests/game/scenes/food_table_fixture.h"

namespace tapline::testing {
namespace {

class FoodRoadTest : public FoodTableTest {
 protected:
  // With `byScript_`, every click, tap and lane key comes through an input script, as a recorded run
  // replays them.
  ::testing::AssertionResult Press(const std::string& name) {
    return byScript_ ? ScriptClick(name) : Tap(name);
  }
  void PressDisk(const FoodGameController& table, const Disk& disk) {
    if (byScript_)
      EXPECT_TRUE(ScriptTapDisk(table, disk));
    else
      TapDisk(table, disk);
  }
  void PlaysAnExcerptEatsItsFoodThenLosesASongToTheFoodResult();

  bool byScript_ = false;
};

void FoodRoadTest::PlaysAnExcerptEatsItsFoodThenLosesASongToTheFoodResult() {
  FoodGameController* table = TapIntoFoodTable(byScript_);
  ASSERT_NE(table, nullptr);
  // Nothing here looks at pixels (the captures do): the table plays undrawn.
  world_->Service<engine::Renderer>().SetEnabled(false);
  ASSERT_EQ(table->disks.size(), 4u);
  for (const engine::Ref<Disk>& disk : table->disks) EXPECT_TRUE(disk->canOpen()) << "every disk covered";
  EXPECT_EQ(LevelController::ins->gameDifficultMode, DifficultMode::easy) << "the fourth deal's difficulty";

  Disk& first = *table->disks[1];
  PressDisk(*table, first);
  EXPECT_EQ(table->currentDisk.Get(), &first);
  EXPECT_TRUE(first.isOpen());
  ASSERT_TRUE(StepUntil([&] { return table->isPlaying(); }, 60 * 10)) << "the excerpt starts";
  HealthBar& health = *table->healthBar;
  EXPECT_FLOAT_EQ(health.currentHealth, GameConfig::MAX_HEALTH * 0.5f) << "a table starts at 15";
  EXPECT_FLOAT_EQ(health.MAX_HEALTH, static_cast<float>(GameConfig::MAX_HEALTH_FOOD_SONG));
  const MusicController& clock = *table->musicController;
  // The drawn excerpt runs its 30 s unless the audio ends first (a late draw moved on to its first turn).
  if (clock.currentSong.endTime < clock.totalTimePlay) {
    EXPECT_GE(clock.currentSong.endTime - clock.currentSong.startTime, GameConfig::TIME_FOOD_SONG - 0.01f);
  }

  // The deal is random: a draw past the song's last turn of the player's leaves the excerpt none of the
  // player's notes.
  const BoxBaseData* firstOwn = table->musicController->GetNoteByTime(clock.currentSong.startTime - 0.001f,
                                                                      MusicController::kPlayerSide);
  const bool ownNotes = firstOwn && firstOwn->start_time < clock.currentSong.endTime;

  KeyboardPlayer player(
      *table, [this] { Step(); }, 1.0 / 60.0);
  player.ByScript(byScript_);
  player.Play(60 * 60);
  player.Forget();
  EXPECT_EQ(table->missCount, 0);
  // The tutorial's excerpt holds only a few notes.
  if (ownNotes) {
    EXPECT_GT(table->perfectCount + table->goodCount + table->coolCount + table->badCount, 0);
  }
  ASSERT_TRUE(StepUntil([&] { return first.hasFood(); }, 60 * 5)) << "the disk shows its food";
  EXPECT_EQ(table->currentDisk.Get(), nullptr);
  EXPECT_FLOAT_EQ(health.currentHealth, GameConfig::MAX_HEALTH * 0.5f) << "hits never raise health";
  if (ownNotes) {
    EXPECT_GT(LevelController::ins->currentScore, 0);
  }

  const Food* food = first.food.Get();
  ASSERT_NE(food, nullptr);
  EXPECT_EQ(food->health, GameConfig::DEFAULT_HEALTH_INCREASE_FOOD + 1) << "an easy song at speed 1";
  const float before = health.currentHealth;
  PressDisk(*table, first);
  ASSERT_TRUE(StepUntil([&] { return !first.hasFood() && table->isStartAnimationDone; }, 60 * 10));
  EXPECT_FLOAT_EQ(health.currentHealth, before + static_cast<float>(food->health));
  EXPECT_TRUE(first.canOpen()) << "covered again, with a new song";
  EXPECT_EQ(DataTransaction::Instance()->totalDisk, 1);

  // The next disks play untouched, their food left, until the misses have taken the health (a song of few
  // notes may end first).
  bool offered = false;
  for (int songs = 0; songs < 3 && !offered; ++songs) {
    Disk* next = nullptr;
    for (const engine::Ref<Disk>& disk : table->disks)
      if (disk.Get() != &first && disk->canOpen()) next = disk.Get();
    ASSERT_NE(next, nullptr);
    PressDisk(*table, *next);
    ASSERT_TRUE(StepUntil([&] { return table->isPlaying(); }, 60 * 10));
    ASSERT_TRUE(StepUntil([&] { return next->hasFood() || Reachable("BtnSkip"); }, 60 * 60));
    offered = static_cast<bool>(Reachable("BtnSkip"));
  }
  ASSERT_TRUE(offered) << "the revive offer";
  EXPECT_LE(health.currentHealth, 0);
  ASSERT_TRUE(Press("BtnSkip"));
  ASSERT_GT(StepUntilScene(SceneNames::SCENE_FOOD_GAME_RESULT, 60 * 5), 0);
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::WIN) << "a table always ends as won";

  Step(4 * 60);
  auto* panel = engine::FindObjectOfType<VantorGameResultFood>();
  ASSERT_NE(panel, nullptr);
  const std::string shown = panel->txtResult->Text();
  EXPECT_NE(shown.find("Disk:1 - "), std::string::npos) << shown;
  EXPECT_NE(shown.find("Score:" + GameHelper::FormatThousands(LevelController::ins->currentScore)),
            std::string::npos)
      << shown;
  EXPECT_EQ(PlayerDataStore::GetHighScore(GameMode::Food, VantorGameResultFood::kDiskRecord), 1);
  EXPECT_TRUE(Reachable(panel->btnReplay.Get()));
  EXPECT_TRUE(Reachable(panel->btnHome.Get()));
  EXPECT_FALSE(panel->btnNext->ActiveSelf());
}

TEST_F(FoodRoadTest, AnExcerptPlayedItsFoodEatenThenALostSongEndsOnTheFoodResult) {
  PlaysAnExcerptEatsItsFoodThenLosesASongToTheFoodResult();
}

TEST_F(FoodRoadTest, AnInputScriptFromHomePlaysTheSameTableToTheFoodResult) {
  byScript_ = true;
  PlaysAnExcerptEatsItsFoodThenLosesASongToTheFoodResult();
}

}  // namespace
}  // namespace tapline::testing
