/*
 * Opens the character lists of the mode select by taps and checks them in two ways, by the state
 * of the list's controller and by the pixels and boxes of frames rendered offscreen. The pixel
 * counts read a still, so each test steps the world before it renders and takes a new still after
 * a scroll or a tap that changes the picture. Rows are looked up by their data index among the
 * cells the scroller has active, which is why a lower row is dragged into sight before it is
 * measured or tapped. What a list should show, such as saved ids or downloaded characters, is set
 * up before the tap that opens it.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "game/cosmetics/character_gif_data.h"
#include "game/cosmetics/character_resource_collection.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/menus/home/character_resource_collection_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/menus/maker/custom_character_list_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/scenes/screen_layout_checks.h"
#include "tests/support/frame_capture.h"

namespace tapline {
namespace {

using testing::Coloured;
using testing::ExpectOnScreen;
using testing::ExpectWithin;
using testing::Lit;
using testing::Overlap;
using testing::ScreenRectOf;

// The player list drawn offscreen at 9:16 and 16:9 after Customise: three cells a row with their icons
// and names, the in-use mark, the selected border, "180" on the fourth, then the fourth chosen (locked:
// its icon in place of the live character) and a bought one shown live.
class CharacterListScreenshotTest : public testing::ShapedSceneTest {
 protected:
  CharacterListScreenshotTest() : ShapedSceneTest("character_list") {}
  // Searches only the active cells, so null means that the row is not built at the moment or is
  // not a row of several cells; it does not mean that the list lacks it.
  static CharacterSelectCellMulti* RowAt(CharacterResourceCollectionController& list, int index) {
    for (engine::ListCell* shown : list.scroller->ActiveCells())
      if (shown->DataIndex() == index) return dynamic_cast<CharacterSelectCellMulti*>(shown);
    return nullptr;
  }
};

TEST_P(CharacterListScreenshotTest, ThePlayerListDrawsItsRowsMarksPriceAndPreview) {
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  Step(2);
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnCustomise"));
  Step(5);
  CharacterResourceCollectionController& list =
      *ModeSelectController::ins->selectCharacterViewUI->listDorvins;
  const engine::Image opened = Render("opened");
  CharacterSelectCellMulti* first = RowAt(list, 0);
  CharacterSelectCellMulti* second = RowAt(list, 1);
  ASSERT_TRUE(first && second);
  CharacterSelectCell* inUse = first->cells[0].Get();
  EXPECT_GT(Lit(opened, inUse->gInUse.Get()), 10) << "the in-use mark";
  EXPECT_GT(Coloured(opened, inUse->gSelect.Get()), 50) << "the selected border";
  // The name and position are checked for each cell of the row, but the icon's pixels only where
  // the cell has a sprite to draw.
  for (const auto& cell : first->cells) {
    SCOPED_TRACE(cell->characterModel);
    EXPECT_GT(Lit(opened, cell->txtName->GetGameObject()), 10) << "its name";
    ExpectOnScreen(cell->GetGameObject());
    if (cell->sprite) {
      EXPECT_GT(Coloured(opened, cell->image->GetGameObject()), 50) << "its icon";
    }
  }
  EXPECT_TRUE(first->cells[1]->gLock->ActiveSelf());
  // The first row shows whole inside the list, its three cells with it.
  const engine::Rect area = ScreenRectOf(list.scroller->GetGameObject());
  // The same area gives the centre for the drag below, so the drag starts inside the list.
  ExpectWithin(first->GetGameObject(), area);
  for (const char* name : {"TabPlayer", "TabCompanion", "TabOpponent", "TabMaps", "TabSongs"}) {
    engine::GameObject* tab = engine::GameObject::Find(name);
    ASSERT_NE(tab, nullptr) << name;
    ExpectOnScreen(tab);
    EXPECT_GT(Lit(opened, tab), 10) << name;
  }

  // With three cells a row, the fourth character (index 3) is the first cell of the second row.
  CharacterSelectCell* fourth = second->cells[0].Get();
  // A player scrolls the second row into sight first.
  const engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
  // The pointer moves by 0.6 of the list's height, so a list 500 pixels high is dragged 300
  // pixels. The steps after it let the scroll settle before the tap aims at the cell.
  engine::testing::Drag(*world_, centre, {centre.x, centre.y + area.height * 0.6f});
  Step(10);
  ASSERT_TRUE(engine::testing::Tap(*world_, fourth->GetGameObject()));
  Step(3);
  const engine::Image locked = Render("fourth_locked");
  EXPECT_EQ(list.tCoinNumber->Text(), "180");
  EXPECT_GT(Lit(locked, list.tCoinNumber->GetGameObject()), 10);
  EXPECT_GT(Coloured(locked, list.gCharacterAvatar.Get()), 100) << "the locked character's icon";
  EXPECT_GT(Lit(locked, list.tName->GetGameObject()), 10) << "its name";
  ExpectOnScreen(list.gButtonUnlockCoin.Get());
  EXPECT_FALSE(Overlap(list.gCharacterAvatar.Get(), list.tName->GetGameObject()));
  EXPECT_FALSE(Overlap(list.tName->GetGameObject(), list.scroller->GetGameObject()));

  // Coins are given only after the locked state has been checked; 500 covers the price of 180.
  PlayerDataStore::SetCoins(500);
  ASSERT_TRUE(engine::testing::Tap(*world_, list.gButtonUnlockCoin.Get()));
  Step(40);
  Render("fourth_live");
  // Once bought, the fourth character has a live preview object where the locked one had only its
  // icon.
  EXPECT_TRUE(list.previewObject);
}

// The made characters' tab: the characters saved on the device, then the downloaded ones, a row each with
// its icon and name, whole inside the list; a tap on a row selects it.
TEST_P(CharacterListScreenshotTest, TheMadeCharactersTabListsTheSavedThenTheDownloadedOnesARowEach) {
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  // The description is saved under the id that the stored list names below; without it that entry
  // would count as missing too.
  CharacterGifData saved;
  saved.id = "cog-runner";
  ASSERT_TRUE(saved.Save());
  // Four entries, of which one can be listed: a saved id, an empty one, a path that leads outside
  // and an id with no description. With the downloaded character added, the list comes to the 2
  // cells expected below.
  engine::PlayerPrefs::SetString(CustomCharacterListController::kSavedKey,
                                 "cog-runner,,../outside,gone-missing");
  auto described = std::make_shared<CharacterGifData>();
  described->id = "reed-whistle";
  std::shared_ptr<CharacterResource> downloaded = CharacterResource::FromGifData(described, false);
  CharacterResourceCollection* shipped = SelectedCharacterResource::Instance()->dorvins.Get();
  ASSERT_TRUE(shipped && shipped->characterResources.size() > 1);
  // The downloaded character is built in memory from a bare id, so it borrows the icon of the
  // second shipped character. The size check above keeps index 1 in range.
  downloaded->iconSprite = shipped->characterResources[1]->iconSprite;
  ASSERT_TRUE(downloaded->iconSprite);
  // Replaces the whole collection, so exactly one downloaded character follows the saved one.
  SelectedCharacterResource::Instance()->customCharacters = {downloaded};
  Step(2);
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnCustomise"));
  Step(3);
  ASSERT_TRUE(engine::testing::Tap(*world_, "TabCustom"));
  Step(5);
  CharacterResourceCollectionController& list =
      *ModeSelectController::ins->selectCharacterViewUI->listCustomCharacter;
  ASSERT_TRUE(list.GetGameObject()->ActiveInHierarchy());
  EXPECT_FALSE(ModeSelectController::ins->selectCharacterViewUI->listDorvins->GetGameObject()->ActiveSelf());
  ASSERT_EQ(list.scroller->NumberOfCells(), 2) << "an empty, outside or missing description is left out";
  const engine::Image opened = Render("made");
  const char* tabs[] = {"TabPlayer", "TabCompanion", "TabOpponent", "TabCustom", "TabMaps", "TabSongs"};
  for (size_t i = 0; i < std::size(tabs); ++i) {
    SCOPED_TRACE(tabs[i]);
    engine::GameObject* tab = engine::GameObject::Find(tabs[i]);
    ASSERT_NE(tab, nullptr);
    ExpectOnScreen(tab);
    EXPECT_GT(Lit(opened, tab), 10);
    // Each tab is compared with the one before it, so six tabs give five pairs and the first has
    // nothing to compare with.
    if (i > 0) {
      EXPECT_FALSE(Overlap(tab, engine::GameObject::Find(tabs[i - 1])));
    }
  }
  // Each row whole inside the list once scrolled to (the second by a drag), a character in it.
  const engine::Rect area = ScreenRectOf(list.scroller->GetGameObject());
  const std::string expected[] = {"cog-runner", "reed-whistle"};
  // Holds the still that matches the current scroll position: the first row is read from the
  // opening frame, the second from the one rendered after the drag.
  engine::Image frame = opened;
  for (int index = 0; index < 2; ++index) {
    SCOPED_TRACE(expected[index]);
    if (index > 0) {
      const engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
      engine::testing::Drag(*world_, centre, {centre.x, centre.y + area.height * 0.9f});
      Step(40);
      frame = Render("made_scrolled");
    }
    // Looked up after the drag, since the second row may become active only once it is scrolled
    // to.
    CharacterSelectCellMulti* row = RowAt(list, index);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->cells.size(), 1u) << "a character a row";
    CharacterSelectCell* cell = row->cells[0].Get();
    EXPECT_EQ(cell->characterModel, expected[index]);
    ExpectWithin(row->GetGameObject(), area);
    EXPECT_GT(Lit(frame, cell->txtName->GetGameObject()), 10) << "its name";
    EXPECT_FALSE(Overlap(cell->txtName->GetGameObject(), cell->image->GetGameObject()));
  }
  // Only the downloaded character was given an icon here, so the pixel check is made on its row
  // alone, in the scrolled frame.
  EXPECT_GT(Coloured(frame, RowAt(list, 1)->cells[0]->image->GetGameObject()), 50) << "the fetched icon";

  CharacterSelectCell* second = RowAt(list, 1)->cells[0].Get();
  ASSERT_TRUE(engine::testing::Tap(*world_, second->GetGameObject()));
  Step(5);
  Render("made_selected");
  // The selection is checked on the list and on both cells: the tapped row gains the mark and the
  // other row must not have it.
  EXPECT_EQ(list.selectedId, "reed-whistle");
  EXPECT_TRUE(second->isSelect);
  EXPECT_FALSE(RowAt(list, 0)->cells[0]->isSelect);
}

// Runs both tests once for each shape, with ShapeName supplying the suffix that tells the runs
// apart.
INSTANTIATE_TEST_SUITE_P(Shapes, CharacterListScreenshotTest, testing::PortraitAndLandscape(),
                         testing::ShapeName);

}  // namespace
}  // namespace tapline
