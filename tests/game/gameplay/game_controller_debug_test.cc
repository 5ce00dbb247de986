// The debug panel's commands on the running song: restarts in a mode, jumps, losses, character changes.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/devtools/game_debug_panel.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/cosmetics/cosmetics_test_support.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/game/gameplay/song_scene_test_support.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

using State = GameController::GameState;

// Debug mode for the test's lifetime.
class DebugMode {
 public:
  // The saved value is a member initialiser, which runs before this body, so it holds the mode
  // from before the change. Guards can therefore be nested or made anew in each round of a loop.
  explicit DebugMode(bool on) { PlayerDataStore::IsDebugMode = on; }
  ~DebugMode() { PlayerDataStore::IsDebugMode = saved_; }

 private:
  bool saved_ = PlayerDataStore::IsDebugMode;
};

class DebugCommandSceneTest : public LeaveSongTest {
 protected:
  ~DebugCommandSceneTest() override {
    // These statics survive a scene reload, so they would also reach the next test unless they are
    // put back here.
    GameController::debugRandomizeCharacters = false;
    GameController::debugChangeCharacterCount = 0;
    // The level may be null if a test stopped before it entered a song.
    if (level_) level_->gameMode = GameMode::FreePlay;
  }
};

TEST_F(DebugCommandSceneTest, NextGameAtOrPastTheListLengthEntersTheSongAtTheIndexModuloTheLength) {
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  const int length = static_cast<int>(level_->listSong.size());
  // With a single song, both indexes would lead to entry 0 and the remainder could not be told
  // from a fixed first song.
  ASSERT_GE(length, 2);
  // With five songs, 6 leads to entry 1 and then 5 to entry 0. The larger index comes first, so
  // each jump leaves the song that is running for a different one.
  for (int index : {length + 1, length}) {
    SCOPED_TRACE(index);
    // Only events added after this point belong to the jump; those from entering the song are left
    // out of the check.
    const size_t eventsBefore = analytics_->Events().size();
    game->DebugNextGame(index);
    EXPECT_EQ(game->gameState, State::PRE_GAME_OVER);
    EXPECT_GT(ConfirmSounds(), 0);
    GameController* next = StepUntilNewGameScene(game);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->songID, level_->listSong[static_cast<size_t>(index % length)]->id);
    const auto& events = analytics_->Events();
    for (size_t i = eventsBefore; i < events.size(); ++i)
      EXPECT_NE(events[i].value("status", ""), "complete") << "no progression event for a debug jump";
    // The next round has to command the controller of the new scene, not the one it has just left.
    game = next;
  }
}

// The game scene of a developer build carries the panel: in debug mode its toggle shows, and taps on the
// panel's buttons run their commands on the running song.
TEST_F(DebugCommandSceneTest, TheGameScenesDebugPanelOpensFromItsToggleAndRunsItsCommands) {
  const DebugMode debug(true);
  GameController* game = EnterLoadedFirstSong();
  ASSERT_NE(game, nullptr);
  // The wait is bounded, so a song that never starts fails at the assertion below and does not
  // hang the test.
  for (int i = 0; i < 900 && !game->isPlaying(); ++i) Step();
  ASSERT_TRUE(game->isPlaying());
  engine::GameObject* toggle = engine::GameObject::Find("BtnDebug");
  ASSERT_NE(toggle, nullptr);
  // The closed panel is inactive and shares its parent with the toggle, so it is reached through
  // that parent.
  engine::Transform* closed = toggle->GetTransform()->Parent()->Find("DebugPanel");
  ASSERT_NE(closed, nullptr);
  engine::GameObject* panel = closed->GetGameObject();
  EXPECT_TRUE(toggle->ActiveInHierarchy());
  EXPECT_FALSE(panel->ActiveSelf());
  // Beside the pause button, not over it: each takes a tap at its centre.
  engine::GameObject* pause = game->gameUI->buttonPause.Get();
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(engine::testing::Reachable(toggle));
  EXPECT_TRUE(engine::testing::Reachable(pause));
  EXPECT_FALSE(engine::testing::WholeScreenRect(*toggle).Overlaps(engine::testing::WholeScreenRect(*pause)));

  Tap(*toggle);
  ASSERT_TRUE(panel->ActiveSelf());
  const float before = game->musicController->GetCurrentTimePlay();
  Tap(*panel->GetTransform()->Find("BtnSkipTime")->GetGameObject());
  // The tolerance leaves room for playing time that passes around the tap.
  EXPECT_NEAR(game->musicController->GetCurrentTimePlay(), before + 10, 0.1f) << "the typed 10 s";
  Tap(*panel->GetTransform()->Find("BtnClose")->GetGameObject());
  EXPECT_FALSE(panel->ActiveSelf());
  // The panel was closed just above and has to be open for its button to take the tap. Ending the
  // song comes last because it takes the controller out of play.
  Tap(*toggle);
  Tap(*panel->GetTransform()->Find("BtnEndGame")->GetGameObject());
  EXPECT_EQ(game->gameState, State::PRE_GAME_OVER);
}

TEST_F(DebugCommandSceneTest, ARestartInFreePlayClearsTheScoresAndLoadsTheSameSongBehindTheOverlay) {
  GameController* game = EnterLoadedFirstSong();
  ASSERT_NE(game, nullptr);
  // Copied as a string, so the id can still be compared after the scene and its controller have
  // been replaced.
  const std::string songId = game->songID;
  // A score other than zero is needed to see that the restart clears it.
  level_->currentScore = 700;
  game->DebugFreePlayGame();
  EXPECT_EQ(level_->gameMode, GameMode::FreePlay);
  EXPECT_EQ(level_->currentScore, 0);
  EXPECT_NE(game->preparedSceneLoad, nullptr);
  EXPECT_EQ(game->gameState, State::PRE_GAME_OVER);
  ExpectSongAgainBehindTheOverlay(game, songId);
}

TEST_F(DebugCommandSceneTest, ARestartInTheNoteUpModeOpensThatModesGameScene) {
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  // The song in play must lack the layout; otherwise the command could keep it and the choice of
  // another song would go untested.
  ASSERT_FALSE(level_->GetCurrentSong()->hasNoteUpMode) << "the first song has no note-up layout";
  game->DebugNoteUpGame();
  EXPECT_EQ(level_->gameMode, GameMode::FreePlayNoteUp);
  // The list is read again after the command: its front song now has the layout, which the first
  // song lacked before.
  EXPECT_EQ(level_->GetCurrentSong()->id, level_->listSong.front()->id) << "the first song that has one";
  EXPECT_TRUE(level_->GetCurrentSong()->hasNoteUpMode);
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME_NOTE_UP, 240), 0);
}

TEST_F(DebugCommandSceneTest, TwoChangeCharacterPressesRandomiseThenRestoreTheDefaultsAndEachReloads) {
  // The test owns the three collections and the store only points at them, so they have to stay in
  // scope through both reloads.
  const auto dorvins = Collection(std::vector<std::string>{"dv-a", "dv-b", "dv-c"});
  const auto selkas = Collection(std::vector<std::string>{"sk-a", "sk-b", "sk-c"}, "selkas");
  const auto opponents = Collection(std::vector<std::string>{"op-a", "op-b", "op-c"}, "opponents");
  SelectedCharacterResource* store = SelectedCharacterResource::Instance();
  store->dorvins = dorvins.get();
  store->selkas = selkas.get();
  store->opponents = opponents.get();
  GameController* game = EnterFirstSong();
  ASSERT_NE(game, nullptr);
  // Called outside a frame, the reload replaces the scene at once.
  const engine::Ref<GameController> first(game);
  {
    engine::LogCapture log;
    game->DebugChangeCharacter();
    EXPECT_TRUE(log.Contains("Random character index 0"));
  }
  EXPECT_FALSE(first) << "the scene was reloaded";
  EXPECT_EQ(GameController::debugChangeCharacterCount, 1);
  EXPECT_TRUE(GameController::debugRandomizeCharacters);
  // The logged index 0 goes with the second entry of each list: "dv-b", not "dv-a". All three
  // sides take the same position.
  EXPECT_EQ(engine::PlayerPrefs::GetString("InUseCharacter", ""), "dv-b");
  EXPECT_EQ(engine::PlayerPrefs::GetString("SK-InUseCharacter", ""), "sk-b");
  EXPECT_EQ(engine::PlayerPrefs::GetString("OP-InUseCharacter", ""), "op-b");
  // The new scene gets two frames to start before its controller is fetched. The old pointer is of
  // no use after the reload.
  Step(2);
  GameController* reloaded = GameController::THIS.Get();
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(GameController::debugChangeCharacterCount, 1) << "the statics outlive the reload";

  const engine::Ref<GameController> second(reloaded);
  reloaded->DebugChangeCharacter();
  EXPECT_FALSE(second) << "the scene was reloaded";
  EXPECT_FALSE(GameController::debugRandomizeCharacters);
  // The count goes up on the press that randomises and stays as it is on the press that restores.
  EXPECT_EQ(GameController::debugChangeCharacterCount, 1);
  // Restoring the defaults means removing the keys, so HasKey is asked; an id left empty would not
  // count as restored.
  for (const char* key : {"InUseCharacter", "SK-InUseCharacter", "OP-InUseCharacter"})
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
}

class DebugCommandPlayTest : public GameplayTest {
 protected:
  void Play() {
    StartSong(SectionChart({{1.5f, 0}, {3.5f, 1}, {5.0f, 2}, {9.0f, 3}}), 20);
    // Returns only once the music runs, so that the tests start from a song time that can be
    // compared and moved.
    StepUntilMusicPlays();
  }
  int deaths_ = 0;
};

struct GameOverRow {
  const char* name;
  bool debugMode;
  bool storyTutorial;
  bool lost;
};

TEST_F(DebugCommandPlayTest, GameOverEmptiesTheHealthBarOnlyInDebugMode) {
  Play();
  // Counting the event shows that the bar died through its normal path, exactly once, and was not
  // merely set to zero.
  health_->onDie.AddListener([this] { ++deaths_; });
  const std::vector<GameOverRow> rows = {
      {"debug off", false, false, false},
      {"debug on", true, false, true},
      {"the story tutorial", true, true, true},
  };
  for (const GameOverRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The guard lives for one row, so the mode is restored before the next row sets its own.
    DebugMode debug(row.debugMode);
    deaths_ = 0;
    controller_->songID = row.storyTutorial ? "tutorial" : "test";
    // A row that loses leaves the bar at zero, so each row starts again from half. The exact
    // comparison below works because a refused command must not touch the value.
    health_->currentHealth = health_->MAX_HEALTH * 0.5f;
    const float before = health_->currentHealth;
    controller_->DebugGameOver();
    EXPECT_EQ(health_->currentHealth, row.lost ? 0 : before);
    EXPECT_EQ(deaths_, row.lost ? 1 : 0);
  }
}

TEST_F(DebugCommandPlayTest, TheSwapTogglesTheSideEachPress) {
  Play();
  LevelController* level = engine::GameObject::Create("Level")->AddComponent<LevelController>();
  // Nothing here assigns the instance, so the component must have registered itself; the panel is
  // given no other way to this level.
  ASSERT_EQ(LevelController::ins.Get(), level);
  const bool before = level->isSwapCharacter;
  GameDebugPanel* panel = engine::GameObject::Create("DebugPanel")->AddComponent<GameDebugPanel>();
  panel->OnSwapCharacterClick();
  EXPECT_EQ(level->isSwapCharacter, !before);
  panel->OnSwapCharacterClick();
  EXPECT_EQ(level->isSwapCharacter, before);
}

TEST_F(DebugCommandPlayTest, ThePanelSkipTakesWholeTypedSecondsAndRefusesOtherText) {
  Play();
  GameDebugPanel* panel = engine::GameObject::Create("DebugPanel")->AddComponent<GameDebugPanel>();
  // Most of these are no whole numbers, and 99999999999 does not fit in 32 bits. By contrast, -100
  // and 100000 are whole numbers that still must not move the song, so the second list, which
  // expects the parse error, leaves them out.
  for (const char* text : {"", "abc", "2.5", "nan", "inf", "1e30", "99999999999", "-100", "100000"}) {
    SCOPED_TRACE(text);
    const float before = SongTime();
    engine::LogCapture log;
    panel->OnSkipTimeClick(text);
    // No frame is stepped in between, so the time can be compared exactly: even a small jump would
    // fail.
    EXPECT_EQ(SongTime(), before);
    EXPECT_EQ(controller_->gameState, State::PLAYING);
  }
  for (const char* text : {"", "abc", "2.5", "nan", "99999999999"}) {
    SCOPED_TRACE(text);
    engine::LogCapture log;
    panel->OnNextGameClick(text);
    EXPECT_TRUE(log.Contains("is not a whole number", engine::LogLevel::kError));
    EXPECT_EQ(controller_->gameState, State::PLAYING);
  }
  {
    engine::LogCapture log;
    panel->OnSkipTimeClick("abc");
    EXPECT_TRUE(log.Contains("\"abc\" is not a whole number", engine::LogLevel::kError));
  }
  const float before = SongTime();
  panel->OnSkipTimeClick("5");
  EXPECT_NEAR(SongTime(), before + 5, 0.02f);
}

TEST_F(DebugCommandPlayTest, WithoutARunningSongThePanelButtonsDoNothing) {
  Play();
  // Only the static handle is cleared. The controller itself goes on playing, so its time, health
  // and state can still be read to prove that no button reached it.
  GameController::THIS = nullptr;
  // Debug mode is on so that the game-over button cannot be idle merely because the mode forbids
  // it.
  DebugMode debug(true);
  GameDebugPanel* panel = engine::GameObject::Create("DebugPanel")->AddComponent<GameDebugPanel>();
  const float time = SongTime();
  const float health = health_->currentHealth;
  panel->OnSkipTimeClick("5");
  panel->OnGameOverClick();
  panel->OnEndGameClick();
  panel->OnSkipToNextEventClick();
  panel->OnRestartInModeClick(GameMode::TwoMarlix);
  EXPECT_EQ(SongTime(), time);
  EXPECT_EQ(health_->currentHealth, health);
  EXPECT_EQ(controller_->gameState, State::PLAYING);
}

}  // namespace
}  // namespace tapline::testing
