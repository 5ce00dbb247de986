// Leaving a running song: on to the next or previous song, another try, or back to the menus.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"
#include "tests/game/gameplay/song_scene_test_support.h"

namespace tapline::testing {
namespace {

using State = GameController::GameState;

// The list's own rules say when no song follows; a free-play list gives its last song again, so the end of a
// tried story week stands for it.
TEST_F(LeaveSongTest, NextWithNoSongLeftReportsTheIndexThenLeadsToModeSelectAfterTheConfirmSound) {
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  const int last = static_cast<int>(level_->listSong.size()) - 1;
  // Story mode, the try flag and the last index together make the list report that no song
  // follows.
  level_->gameMode = GameMode::StoryMode;
  level_->isTryWeek = true;
  level_->currentSongId = last;
  // An unusual score, so that the progression event can be matched by its value as well as by its
  // name.
  game->score = 1234;
  game->NextLevel();
  EXPECT_EQ(game->gameState, State::PRE_GAME_OVER);
  EXPECT_TRUE(ProgressionCompleteSent("StoryMode_song_index_" + std::to_string(last), 1234))
      << "the index before the move";
  EXPECT_GT(ConfirmSounds(), 0);
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 240), 0);
  level_->isTryWeek = false;
  level_->gameMode = GameMode::FreePlay;
}

TEST_F(LeaveSongTest, NextSongWithALockedNoteUpLayoutIsEnteredInFreePlay) {
  // Held in a local so that the lock covers the whole test, including the load of the next scene.
  ConfigOverride<int> lock(GameConfig::IS_LOCK_NOTE_UP, 1);
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  ASSERT_GE(level_->listSong.size(), 2u);
  // Copied before the move, because it is compared with the controller of a later scene.
  const std::string nextId = level_->listSong[1]->id;
  level_->gameMode = GameMode::FreePlayNoteUp;
  level_->currentSongId = 0;
  game->NextLevel();
  // The mode has already changed when NextLevel returns, before the next scene is there.
  EXPECT_EQ(level_->gameMode, GameMode::FreePlay);
  // The old controller is passed in so that the wait can tell the new scene's controller from it.
  GameController* next = StepUntilNewGameScene(game);
  ASSERT_NE(next, nullptr) << "the next song is entered";
  EXPECT_EQ(next->songID, nextId);
}

TEST_F(LeaveSongTest, ThePreparedLoadStartsOnceAndAReplayShowsTheSongAgainBehindTheOverlay) {
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  const std::string songId = game->songID;
  game->StartLoadNextLevel();
  // Kept in a local so that the operation can still be asked once the replay has replaced the
  // scene that `game` belongs to.
  const engine::SceneLoadOperationPtr first = game->preparedSceneLoad;
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->AllowSceneActivation());
  game->StartLoadNextLevel();
  EXPECT_EQ(game->preparedSceneLoad, first) << "one load per controller";
  // Gives the load a few frames in which it could have switched scenes, had activation not been
  // held back.
  Step(3);
  EXPECT_EQ(GameController::THIS.Get(), game) << "held until the replay lets it through";

  game->ReplayLevel();
  EXPECT_EQ(game->gameState, State::PRE_GAME_OVER);
  ExpectSongAgainBehindTheOverlay(game, songId);
  // The replay finished the load that was already prepared, and did not leave it waiting beside a
  // second one.
  EXPECT_TRUE(first->IsDone());
}

TEST_F(LeaveSongTest, AReplayWithoutAPreparedLoadLoadsTheGameSceneDirectly) {
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  const std::string songId = game->songID;
  // No load was prepared here, so ReplayLevel has to start one itself.
  game->ReplayLevel();
  GameController* again = StepUntilNewGameScene(game);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->songID, songId);
}

TEST_F(LeaveSongTest, PreviousFromTheSecondSongReplaysTheFirstAndFromTheFirstLeadsToModeSelect) {
  ASSERT_GE(level_->listSong.size(), 2u);
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  // The index is moved by hand while the first song's scene is still running, so the previous song
  // is the one at index 0.
  level_->currentSongId = 1;
  game->PreviousLevel();
  // Going back uses the same prepared load as a replay does.
  EXPECT_NE(game->preparedSceneLoad, nullptr);
  EXPECT_EQ(game->gameState, State::PRE_GAME_OVER);
  GameController* first = StepUntilNewGameScene(game);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->songID, level_->listSong[0]->id);

  // The new scene gets a frame of its own before it is left again. Its index is now 0, so there is
  // no earlier song and the way leads to the menu.
  Step();
  first->PreviousLevel();
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 240), 0);
}

TEST_F(LeaveSongTest, GoToHomeKeepsTheStateAndLeadsToTheModesScreen) {
  for (GameMode mode : {GameMode::FreePlay, GameMode::EventMode}) {
    SCOPED_TRACE(static_cast<int>(mode));
    // The round before ended on a menu screen, so each round starts again from home.
    Open(SceneController::SCENE_HOME);
    Step(3);
    GameController* game = EnterFirstSong();
    ASSERT_NE(game, nullptr);
    level_->gameMode = mode;
    const State state = game->gameState;
    game->GoToHome();
    // Unlike the next, previous and replay paths, which set PRE_GAME_OVER, going home leaves the
    // state as it was.
    EXPECT_EQ(game->gameState, state);
    Step();
    EXPECT_EQ(Active(), SceneController::SCENE_GAME) << "the loading icon shows first";
    // Event mode goes back to its own screen, free play to the mode select.
    const std::string target = mode == GameMode::EventMode ? std::string(SceneController::SCENE_EVENT_REGULAR)
                                                           : SceneController::SCENE_MODE_SELECT();
    EXPECT_GT(StepUntilScene(target, 240), 0);
    // Put back so that the next round enters its song in free play.
    level_->gameMode = GameMode::FreePlay;
  }
}

TEST_F(LeaveSongTest, AnotherTryInTheSceneClearsThePlayAndLetsTheSongStartAgain) {
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  game->score = 500;
  game->perfectCount = 4;
  // Stands for a song that has already been started, so the last check shows that replay made a
  // new start possible.
  game->musicController->canStartGame = false;
  // Unlike ReplayLevel, this resets the same controller in place, so `game` stays valid and no
  // frames are stepped.
  game->replay();
  EXPECT_EQ(game->score, 0);
  EXPECT_EQ(game->perfectCount, 0);
  EXPECT_TRUE(game->musicController->CanStartGame());
}

}  // namespace
}  // namespace tapline::testing
