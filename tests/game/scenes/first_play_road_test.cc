// A new player's whole road on a fresh data folder, all by taps and lane keys: Home, the mode select,
// free play, a song played from the keyboard, its result and back to Home.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "tests/game/scenes/menu_tap_fixture.h"

namespace tapline::testing {
namespace {

using FirstPlayRoadTest = MenuTapTest;

TEST_F(FirstPlayRoadTest, HomeToAFreePlaySongPlayedByKeysToItsResultAndBackHome) {
  const FreePlayController* freePlay = TapIntoFreePlay();
  ASSERT_NE(freePlay, nullptr);
  const auto* cell = static_cast<const SongUI*>(freePlay->listSongController->scroller->CellAtDataIndex(0));
  ASSERT_NE(cell, nullptr);
  const std::string songId = cell->songID;
  ASSERT_TRUE(engine::testing::Tap(*world_, *cell->GetGameObject(), "UnlockGroup/BtnPlay"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
  GameController* game = GameController::THIS.Get();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(StepUntil([&] { return game->isPlaying(); }, 20));
  EXPECT_EQ(game->songID, songId);

  ASSERT_NO_FATAL_FAILURE(PlayByKeysToTheResult(*game));
  EXPECT_EQ(DataTransaction::Instance()->gameResult, GameResultType::WIN);
  StepUntilOverlayGone();
  Step(80, 0.1);
  // The result's home button leads to the mode select with free play reopened; back twice is Home.
  ASSERT_TRUE(Tap("BtnHome"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 240), 0);
  StepUntilOverlayGone();
  Step(30, 0.1);  // the loading icon fades
  // Held by reference: the new mode select may take the old one's address once that is gone.
  const engine::Ref<ModeSelectController> before(ModeSelectController::ins.Get());
  ASSERT_TRUE(Tap("BtnBack"));
  // The new mode select loads on a worker: on a loaded machine that can outlast the default frames.
  ASSERT_TRUE(StepUntil([&] { return !before && ModeSelectController::ins.Get(); }, 40))
      << "the mode select did not open again";
  StepUntilOverlayGone();
  ASSERT_TRUE(Reachable("BtnStart"));
  ASSERT_TRUE(Tap("BtnHome"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_HOME, 240), 0);
  StepUntilOverlayGone();
  EXPECT_TRUE(Reachable("BtnStart"));
}

}  // namespace
}  // namespace tapline::testing
