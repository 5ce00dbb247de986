#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "game/menus/home/character_resource_collection_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_character_view_ui.h"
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
  CharacterSelectCellMulti* FirstRow(CharacterResourceCollectionController& list) {
    for (engine::ListCell* shown : list.scroller->ActiveCells())
      if (shown->DataIndex() == 0) return dynamic_cast<CharacterSelectCellMulti*>(shown);
    return nullptr;
  }
  CharacterSelectCellMulti* SecondRow(CharacterResourceCollectionController& list) {
    for (engine::ListCell* shown : list.scroller->ActiveCells())
      if (shown->DataIndex() == 1) return dynamic_cast<CharacterSelectCellMulti*>(shown);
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
  CharacterSelectCellMulti* first = FirstRow(list);
  CharacterSelectCellMulti* second = SecondRow(list);
  ASSERT_TRUE(first && second);
  CharacterSelectCell* inUse = first->cells[0].Get();
  EXPECT_GT(Lit(opened, inUse->gInUse.Get()), 10) << "the in-use mark";
  EXPECT_GT(Coloured(opened, inUse->gSelect.Get()), 50) << "the selected border";
  for (const auto& cell : first->cells) {
    SCOPED_TRACE(cell->characterModel);
    EXPECT_GT(Lit(opened, cell->txtName->GetGameObject()), 10) << "its name";
    ExpectOnScreen(cell->GetGameObject());
    if (cell->sprite) EXPECT_GT(Coloured(opened, cell->image->GetGameObject()), 50) << "its icon";
  }
  EXPECT_TRUE(first->cells[1]->gLock->ActiveSelf());
  // The first row shows whole inside the list, its three cells with it.
  const engine::Rect area = ScreenRectOf(list.scroller->GetGameObject());
  ExpectWithin(first->GetGameObject(), area);
  for (const char* name : {"TabPlayer", "TabCompanion", "TabOpponent", "TabMaps", "TabSongs"}) {
    engine::GameObject* tab = engine::GameObject::Find(name);
    ASSERT_NE(tab, nullptr) << name;
    ExpectOnScreen(tab);
    EXPECT_GT(Lit(opened, tab), 10) << name;
  }

  CharacterSelectCell* fourth = second->cells[0].Get();
  // A player scrolls the second row into sight first.
  const engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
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

  PlayerDataStore::SetCoins(500);
  ASSERT_TRUE(engine::testing::Tap(*world_, list.gButtonUnlockCoin.Get()));
  Step(40);
  Render("fourth_live");
  EXPECT_TRUE(list.previewObject);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CharacterListScreenshotTest, testing::PortraitAndLandscape(),
                         testing::ShapeName);

}  // namespace
}  // namespace tapline
