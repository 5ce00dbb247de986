// The shooting mode as a player reaches it: the mode select's Shooter button, a built-in song of its list,
// the song played by dragging the sight onto each note's lane with the button held, and its result.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/modes/shooting/shotting_game_controller.h"
#include "tests/game/modes/shooting/sight_player.h"
#include "tests/game/scenes/shooting_menu_fixture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

class ShootingRoadTest : public ShootingMenuTest {
 protected:
  void PlaysASongWithTheSightToTheResult();
  // With `byScript_`, the menu clicks, the held button and every step of the sight's drag come through an
  // input script, as a recorded run replays them.
  bool byScript_ = false;
};

TEST_F(ShootingRoadTest, AShooterSongPlayedWithTheSightHitsEveryNoteAndReachesTheResult) {
  PlaysASongWithTheSightToTheResult();
}

TEST_F(ShootingRoadTest, AnInputScriptFromHomePlaysTheSameSongWithTheSightToTheResult) {
  byScript_ = true;
  PlaysASongWithTheSightToTheResult();
}

void ShootingRoadTest::PlaysASongWithTheSightToTheResult() {
  const FreePlayController* list = TapIntoShooterList(byScript_);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlayShottingGame);
  SongUI* row = nullptr;
  for (engine::ListCell* cell : list->listSongController->scroller->ActiveCells())
    if (auto* song = static_cast<SongUI*>(cell); song->isUnlocked && song->song) {
      row = song;
      break;
    }
  ASSERT_NE(row, nullptr) << "an unlocked song in the shooting list";
  const std::string songId = row->songID;
  if (byScript_) {
    engine::Transform* play = row->GetGameObject()->GetTransform()->Find("UnlockGroup/BtnPlay");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(ScriptClick(play->GetGameObject()));
  } else {
    ASSERT_TRUE(engine::testing::Tap(*world_, *row->GetGameObject(), "UnlockGroup/BtnPlay"));
  }
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_SHOTTING_GAME, 240), 0);

  auto* game = dynamic_cast<ShottingGameController*>(GameController::THIS.Get());
  ASSERT_NE(game, nullptr) << "the shooting scene plays with the shooting controller";
  ASSERT_TRUE(StepUntil([&] { return game->isPlaying(); }, 30));
  EXPECT_EQ(game->songID, songId);
  ASSERT_NE(game->gun.Get(), nullptr);
  EXPECT_EQ(game->gun->gunID, GameConfig::DEFAULT_GUN_ID);
  EXPECT_TRUE(game->gun->GetGameObject()->ActiveInHierarchy());

  engine::Renderer& renderer = world_->Service<engine::Renderer>();
  renderer.SetEnabled(false);
  SightPlayer player(
      *game, [this] { Step(); }, 1.0 / 60.0);
  player.ByScript(byScript_);
  player.Play(60 * 240);
  player.Lift();
  renderer.SetEnabled(true);
  EXPECT_EQ(game->missCount, 0);
  EXPECT_GT(game->perfectCount + game->goodCount + game->coolCount + game->badCount, 20);
  EXPECT_GT(game->perfectCount, game->badCount);
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 60 * 20), 0);
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::WIN);
}

}  // namespace
}  // namespace tapline::testing
