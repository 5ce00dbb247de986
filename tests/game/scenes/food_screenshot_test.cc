// Captures of the food mode for review at 9:16 and 16:9: the covered table, an excerpt with the opponent at
// its open disk, the table with a disk showing its food, and the food result; labels read cleanly and the
// disks stay on the screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/renderer.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/results/vantor_game_result_food.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "tests/game/gameplay/keyboard_player.h"
#include "tests/game/scenes/food_table_fixture.h"
#include "tests/support/label_checks.h"

namespace tapline::testing {
namespace {

// The name ends each capture's label, so the first table shot is "table_covered_9x16". Width and
// height also go to ShowsWhole, so they have to describe the same screen that UseRatio sets.
const Ratio kRatios[] = {{"9x16", 360, 640}, {"16x9", 960, 540}};

class FoodScreenshotTest : public FoodTableTest {
 protected:
  void Capture(const std::string& screen, const Ratio& ratio) {
    // One more frame runs first, so a capture follows at least one step taken after the renderer
    // is switched back on.
    Step();
    engine::testing::CaptureFrame(*world_, "food_screens", screen + "_" + ratio.name);
  }
};

TEST_F(FoodScreenshotTest, TheTableAnExcerptAndAFoodShown) {
  // Each ratio enters the table afresh and deals new songs. The renderer is on again at the end of
  // a pass, which the next pass's first capture relies on.
  for (const Ratio& ratio : kRatios) {
    SCOPED_TRACE(ratio.name);
    UseRatio(ratio);
    FoodGameController* table = TapIntoFoodTable();
    ASSERT_NE(table, nullptr);
    Capture("table_covered", ratio);
    for (const engine::Ref<Disk>& disk : table->disks)
      EXPECT_TRUE(engine::testing::ShowsWhole(
          *disk->GetTransform()->Find("Plate")->GetGameObject()->GetComponent<engine::SpriteRenderer>(),
          *table->mapCamera, ratio.width, ratio.height))
          << disk->GetGameObject()->Name();

    Disk& disk = *table->disks[2];
    TapDisk(*table, disk);
    ASSERT_TRUE(StepUntil([&] { return table->isPlaying(); }, 60 * 10));
    engine::Renderer& renderer = world_->Service<engine::Renderer>();
    renderer.SetEnabled(false);
    KeyboardPlayer player(
        *table, [this] { Step(); }, 1.0 / 60.0);
    // At 1/60 s a step, 60 * 6 steps come to about six seconds, which leaves the excerpt still
    // running for its capture.
    player.Play(60 * 6);
    renderer.SetEnabled(true);
    Capture("excerpt", ratio);
    const Character* opponent = table->mapData->opPlayer.Get();
    ASSERT_NE(opponent, nullptr);
    EXPECT_TRUE(opponent->GetGameObject()->ActiveInHierarchy()) << "the opponent stands at its disk";
    for (const std::string& problem : engine::testing::LabelProblems(*table->gameUI->GetGameObject()))
      ADD_FAILURE() << problem;

    renderer.SetEnabled(false);
    // The same player carries on from where the capture interrupted it. 60 * 60 steps are about a
    // minute, longer than a 30 s excerpt, so the song can reach its end and the disk its food.
    player.Play(60 * 60);
    player.Forget();
    ASSERT_TRUE(StepUntil([&] { return disk.hasFood(); }, 60 * 5));
    renderer.SetEnabled(true);
    Capture("table_with_food", ratio);
    EXPECT_TRUE(engine::testing::ShowsWhole(*disk.sprFood, *table->mapCamera, ratio.width, ratio.height));
  }
}

TEST_F(FoodScreenshotTest, TheFoodResult) {
  for (const Ratio& ratio : kRatios) {
    SCOPED_TRACE(ratio.name);
    UseRatio(ratio);
    // No song is played here: the score and disk count are planted by hand, before the result
    // scene opens, and the panel's text must then show "Disk:3".
    Open(SceneController::SCENE_HOME);
    Step(3);
    LevelController::ins->SetGameMode(GameMode::Food);
    LevelController::ins->currentScore = 23456;
    DataTransaction::Instance()->totalDisk = 3;
    Open(SceneNames::SCENE_FOOD_GAME_RESULT);
    Step(3);
    // Forty steps of 0.1 s pass four seconds in few frames, giving the panel time to settle before
    // its text and buttons are checked.
    Step(40, 0.1);
    auto* panel = engine::FindObjectOfType<VantorGameResultFood>();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->txtResult->Text().find("Disk:3"), std::string::npos);
    Capture("result", ratio);
    for (const std::string& problem : engine::testing::LabelProblems(*panel->GetGameObject()))
      ADD_FAILURE() << problem;
    for (engine::GameObject* button : {panel->btnReplay.Get(), panel->btnHome.Get()})
      EXPECT_TRUE(Reachable(button)) << button->Name();
  }
}

}  // namespace
}  // namespace tapline::testing
