#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/free_play_tab_header_controller_new.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/free_play_fixture.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

// The player's road from Home: Start, the mode select, Free Play with its tabs, search and pins, a song
// started at HARD, and back to the same list.
class FreePlayRoadTest : public testing::FreePlaySceneTest {
 protected:
  FreePlayRoadTest() : FreePlaySceneTest(180, 320) {}

  void Press(const std::string& name) { ASSERT_TRUE(engine::testing::Tap(*world_, name)); }
  static std::vector<std::string> Rows(const ListSongController& list) {
    std::vector<std::string> ids;
    for (const SongPtr& song : list.listSongs) ids.push_back(song->id);
    return ids;
  }
  static std::vector<std::string> CatalogueIds() {
    std::vector<std::string> ids;
    for (const SongPtr& song : LevelController::ins->listSong) ids.push_back(song->id);
    return ids;
  }
  // Clicks the strip's first shown tab of `type` (and `modId` for a mod).
  static void ClickTab(FreePlayTabHeaderControllerNew& strip, int type, const std::string& modId = "") {
    for (const FreePlayTabHeaderDataPtr& record : strip.shownTabs)
      if (record->type == type && (modId.empty() || record->modId == modId)) {
        FreePlayTabHeaderNew cell;
        cell.data = record;
        strip.OnClickTabHeader(cell);
        return;
      }
    ADD_FAILURE() << "no tab " << type << " " << modId;
  }
};

TEST_F(FreePlayRoadTest, FromHomeThroughFreePlayToAHardSongAndBackToTheSameRow) {
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  FreePlayController* freePlay = TapFreePlay();
  ASSERT_NE(freePlay, nullptr);
  ASSERT_TRUE(freePlay->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlay);
  ListSongController& list = *freePlay->listSongController;
  FreePlayTabHeaderControllerNew& strip = *freePlay->tabHeaderController;

  // ALL lists the built-in songs in catalogue order, and the strip marks ALL.
  EXPECT_EQ(list.currentTab, SongListKind::ALL_SONGS);
  EXPECT_EQ(Rows(list), CatalogueIds());
  ASSERT_NE(strip.currentTab, nullptr);
  EXPECT_EQ(strip.currentTab->type, SongListKind::ALL_SONGS);
  std::vector<int> head;
  for (size_t i = 0; i < 5 && i < strip.shownTabs.size(); ++i) head.push_back(strip.shownTabs[i]->type);
  EXPECT_EQ(head, (std::vector<int>{1, 5, 2, 1002, 1002})) << "ALL, NEW, Favorite, two separators, mods";
  EXPECT_GT(strip.shownTabs.size(), 5u) << "the catalogue's mods with their icons";

  ClickTab(strip, SongListKind::NEWS_SONGS);
  Step();
  EXPECT_EQ(list.currentTab, SongListKind::NEWS_SONGS);
  EXPECT_EQ(Rows(list).size(), CatalogueIds().size());

  PlayerDataStore::SetFavoriteSong(GameMode::FreePlay, "neon_haze", 1);
  ClickTab(strip, SongListKind::FAVOURITE_SONGS);
  Step();
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"neon_haze"}));

  // A mod tab, then the pin: the pinned copy joins the pinned group, both marked.
  ClickTab(strip, SongListKind::MOD_SONGS, "neon");
  Step();
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"neon_glow", "neon_haze"}));
  strip.OnClickPinModButton();
  EXPECT_EQ(strip.shownTabs[4]->modId, "neon");
  EXPECT_TRUE(strip.shownTabs[4]->isPinned);
  EXPECT_EQ(PlayerDataStore::GetModPinStatus(GameMode::FreePlay, "neon"), 1);

  // A search narrows the list and the strip to the found songs' mods.
  strip.searchInputField->SetText("drift");
  Step();
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"week1_drift"}));
  EXPECT_TRUE(strip.isSearching);
  ASSERT_EQ(strip.shownTabs.size(), 1u);
  EXPECT_EQ(strip.shownTabs[0]->modId, "week1");
  strip.searchInputField->SetText("");
  Step();

  // Back to ALL, scrolled down, then HARD and a song's play control.
  ClickTab(strip, SongListKind::ALL_SONGS);
  Step(2);
  list.scroller->JumpToDataIndex(4);
  Step(2);
  ASSERT_EQ(list.scroller->StartDataIndex(), 4);
  // The free-play selector shows NORMAL; its next arrow steps to HARD.
  engine::Transform* selector = freePlay->GetTransform()->Find("SelectMode");
  ASSERT_NE(selector, nullptr);
  ASSERT_TRUE(engine::testing::Tap(*world_, *selector->GetGameObject(), "BtnNextMode"));
  EXPECT_EQ(LevelController::ins->gameDifficultMode, DifficultMode::hard);
  auto* cell = static_cast<SongUI*>(list.scroller->CellAtDataIndex(5));
  ASSERT_NE(cell, nullptr);
  const std::string songId = cell->songID;
  ASSERT_TRUE(engine::testing::Tap(*world_, *cell->GetGameObject(), "UnlockGroup/BtnPlay"));
  EXPECT_TRUE(OverlayShowing()) << "the overlay is up in the tap's frame";
  std::vector<std::string> percentages;
  for (int i = 0; i < 240 && Active() != SceneController::SCENE_GAME; ++i) {
    Step();
    if (SceneLoading* loading = SceneLoading::Existing(); loading && loading->loadingText) {
      const std::string text = loading->loadingText->Text();
      if (!text.empty() && text.back() == '%' && (percentages.empty() || percentages.back() != text))
        percentages.push_back(text);
    }
  }
  ASSERT_EQ(Active(), SceneController::SCENE_GAME);
  EXPECT_FALSE(percentages.empty()) << "the load percentage is shown";
  EXPECT_EQ(LevelController::ins->GetCurrentSong()->id, songId);
  EXPECT_EQ(LevelController::ins->gameDifficultMode, DifficultMode::hard);
  EXPECT_EQ(FreePlayController::listSelections().front().scrollIndex, 5) << "first visible row + 1";

  // Back in the mode select, free play reopens on the same list at the same row.
  Open(SceneController::SCENE_MODE_SELECT());
  Step(3);
  freePlay = engine::FindObjectOfType<FreePlayController>();
  ASSERT_NE(freePlay, nullptr);
  ASSERT_TRUE(freePlay->GetGameObject()->ActiveInHierarchy()) << "the remembered sub-screen";
  EXPECT_EQ(freePlay->listSongController->currentTab, SongListKind::ALL_SONGS);
  EXPECT_EQ(freePlay->listSongController->scroller->StartDataIndex(), 5);
}

}  // namespace
}  // namespace tapline
