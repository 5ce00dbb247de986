/*
 * Taps through the practice screen in a single test, in which each stage starts from the state the
 * one before it left. It filters and restores the song list, steps one row to HARD, starts that
 * row's song and compares the loaded level with the chart files. The scenes share
 * LevelController::ins, which carries the song, the mode and the difficulty from the menu into the
 * game and back. The test therefore writes misleading values into it twice, so that the later
 * checks pass only if the screens set their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/practice_free_play_tab_header_controller.h"
#include "game/menus/browse/freeplay/practice_song_ui.h"
#include "game/menus/browse/options/select_mode.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_game_note_direction.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/free_play_fixture.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

// The player's road from Home into Practice: the practice screen with its strip, a row stepped to HARD
// on its own selector, and the game scene on that row's hard chart.
class PracticeRoadTest : public testing::FreePlaySceneTest {
 protected:
  PracticeRoadTest() : FreePlaySceneTest(180, 320) {}

  // Searches for the path under the parent's object only, so that a button name repeated in every
  // row finds the one of this row. A fatal failure here ends just this helper; the caller's next
  // assertion then judges the state.
  void Press(engine::Transform* parent, const std::string& path) {
    ASSERT_NE(parent, nullptr) << path;
    ASSERT_TRUE(engine::testing::Tap(*world_, *parent->GetGameObject(), path));
  }
  // Gives the names in the order they were recorded. An event without a type is passed over.
  std::vector<std::string> DesignEvents() const {
    std::vector<std::string> names;
    for (const auto& event : analytics_->Events())
      if (event.value("type", "") == "design") names.push_back(event.value("name", ""));
    return names;
  }
  // Counts a chart's notes by loading it apart from the running game. A chart that fails to load
  // gives -1, which the caller's check for more than 0 turns into a failure.
  static int NotesOf(const std::string& chart) {
    auto* data = engine::GameObject::Create("chart")->AddComponent<LevelData>();
    return data->Init("", chart, nullptr).Ok() ? data->numNote : -1;
  }
};

TEST_F(PracticeRoadTest, FromHomeIntoPracticeARowPlaysItsHardChart) {
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnPractice"));
  Step(3);
  engine::GameObject* screen = engine::GameObject::Find("PracticeFreePlay");
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->ActiveInHierarchy());
  EXPECT_FALSE(ModeSelectController::ins->freePlayController->GetGameObject()->ActiveSelf())
      << "practice has its own screen";
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::PracticeFreePlay);

  auto* strip = screen->GetComponentInChildren<PracticeFreePlayTabHeaderController>();
  ASSERT_NE(strip, nullptr);
  ASSERT_FALSE(strip->TabHeaders().empty());
  EXPECT_TRUE(strip->TabHeaders().front()->active) << "ALL is on";
  ListSongController& list = *screen->GetComponent<FreePlayController>()->listSongController;
  EXPECT_EQ(list.currentTab, SongListKind::ALL_SONGS);
  ASSERT_FALSE(list.listSongs.empty());
  // Kept as the number of rows that must return once the search is cleared.
  const size_t allRows = list.listSongs.size();

  // The search box after the tabs narrows the list; emptied, the list is back.
  auto* search = strip->gSearchBox->GetComponent<engine::InputField>();
  ASSERT_NE(search, nullptr);
  search->SetText("drift");
  Step();
  ASSERT_EQ(list.listSongs.size(), 1u);
  EXPECT_EQ(list.listSongs.front()->id, "week1_drift");
  search->SetText("");
  Step(2);
  EXPECT_EQ(list.listSongs.size(), allRows);

  // The first playable row of the package, stepped from NORMAL to HARD on its own selector.
  PracticeSongUI* row = nullptr;
  // Stops at the first match. The cast gives null for an index without a cell as well as for a
  // cell of another type, and both are passed over.
  for (int i = 0; i < list.CellCount() && !row; ++i) {
    auto* cell = dynamic_cast<PracticeSongUI*>(list.scroller->CellAtDataIndex(i));
    if (cell && cell->isUnlocked && cell->song && cell->song->isIncludeInBuild) row = cell;
  }
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->selectGameNoteDirection->GetGameObject()->ActiveSelf());
  // The start must be normal, since a single press of BtnNextMode is expected to land on hard.
  ASSERT_EQ(row->selectMode->currentDifficultMode, DifficultMode::normal);
  Press(row->selectMode->GetTransform(), "BtnNextMode");
  ASSERT_EQ(row->selectMode->currentDifficultMode, DifficultMode::hard);
  LevelController::ins->gameDifficultMode = DifficultMode::easy;  // another screen's choice; the row wins
  // Copied before the tap, because the row belongs to the menu scene and the id is still needed in
  // the game scene.
  const std::string songId = row->songID;
  Press(row->GetTransform(), "UnlockGroup/BtnPlay");

  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
  EXPECT_EQ(LevelController::ins->GetCurrentSong()->id, songId);
  EXPECT_EQ(LevelController::ins->gameDifficultMode, DifficultMode::hard);
  auto* game = engine::FindObjectOfType<GameController>();
  ASSERT_NE(game, nullptr);
  // The level data may arrive some steps after the scene itself, so it is polled for up to 60
  // steps.
  for (int i = 0; i < 60 && !game->musicController->levelData; ++i) Step();
  ASSERT_NE(game->musicController->levelData.Get(), nullptr);
  // A song's hard chart is named by its id and a suffix: week1_drift has week1_drift-hard, and the
  // plain id is the normal chart.
  const int hardNotes = NotesOf(songId + "-hard");
  ASSERT_GT(hardNotes, 0);
  ASSERT_NE(hardNotes, NotesOf(songId)) << "the charts must differ for the check to mean anything";
  EXPECT_EQ(game->musicController->levelData->numNote, hardNotes) << "the \"-hard\" chart is played";

  const std::vector<std::string> events = DesignEvents();
  // The two checks belong together: the play is reported under the practice name, and not under
  // the free play name as well.
  EXPECT_NE(std::find(events.begin(), events.end(), "PracticeFreePlay:PlaySong:" + songId), events.end());
  EXPECT_EQ(std::find(events.begin(), events.end(), "FreePlay:PlaySong:" + songId), events.end());

  // Back in the mode select, the remembered sub-screen is the practice screen again, in its mode, even when
  // the level selection was left in another one (as after a restart).
  LevelController::ins->SetGameMode(GameMode::FreePlay);
  Open(SceneController::SCENE_MODE_SELECT());
  Step(3);
  // Looked up again, since the earlier pointer was to an object of the menu scene that the game
  // replaced.
  screen = engine::GameObject::Find("PracticeFreePlay");
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->ActiveInHierarchy());
  EXPECT_FALSE(ModeSelectController::ins->freePlayController->GetGameObject()->ActiveSelf());
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::PracticeFreePlay);
  EXPECT_EQ(screen->GetComponent<ListSongController>()->gameMode, GameMode::PracticeFreePlay);
}

}  // namespace
}  // namespace tapline
