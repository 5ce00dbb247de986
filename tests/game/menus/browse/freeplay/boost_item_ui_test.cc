/*
 * Opens the stage and song lists from the item panel of the free-play screen and checks the way
 * back. A click hides free play and shows the customisation view with one list; closing the view,
 * by its back button or by a call to Close, brings free play back. The view holds the screen to
 * return to in returnScreen, which is empty again after the return.
 */
#include "game/menus/browse/freeplay/boost_item_ui.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "tests/game/menus/browse/custom_list_fixture.h"

namespace tapline {
namespace {

// The item panel on the mode select's free-play screen, the customisation view still hidden.
class BoostItemUITest : public testing::CustomListTest {
 protected:
  FreePlayController& OpenFreePlay() {
    OpenModeSelect();
    ModeSelectController::ins->OnClickFreePlay();
    Step(2);
    return *ModeSelectController::ins->freePlayController;
  }
  // Dereferences the lookup without a check, so the free-play screen must be open first.
  static BoostItemUI& Panel() { return *engine::FindObjectOfType<BoostItemUI>(); }
};

struct ListCase {
  const char* name;
  void (BoostItemUI::*click)();
  bool maps;
};

TEST_F(BoostItemUITest, EachButtonOpensItsListOverHiddenFreePlayAndBackReturnsThere) {
  // Both cases run in one world, and each pass reopens the mode select, which also fetches the
  // view again.
  for (const ListCase& c : {ListCase{"maps", &BoostItemUI::OnClickListMaps, true},
                            ListCase{"songs", &BoostItemUI::OnClickListSongs, false}}) {
    SCOPED_TRACE(c.name);
    FreePlayController& freePlay = OpenFreePlay();
    ASSERT_FALSE(view_->GetGameObject()->ActiveSelf());
    (Panel().*c.click)();
    Step(2);
    // Maps() and Songs() return different types, so the conditional needs a cast to their common
    // base.
    CharacterSelect& shown = c.maps ? static_cast<CharacterSelect&>(Maps()) : Songs();
    CharacterSelect& other = c.maps ? static_cast<CharacterSelect&>(Songs()) : Maps();
    EXPECT_TRUE(shown.GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(other.GetGameObject()->ActiveSelf());
    EXPECT_FALSE(freePlay.GetGameObject()->ActiveSelf());

    view_->GetTransform()
        ->Find("Header/BtnBack")
        ->GetGameObject()
        ->GetComponent<engine::Button>()
        ->onClick.Invoke();
    Step();
    EXPECT_FALSE(view_->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(freePlay.GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(RememberedSubScreen(), "FreePlay");
    EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlay);
  }
}

TEST_F(BoostItemUITest, ASecondListOpenedFromTheOpenViewKeepsTheWayBack) {
  FreePlayController& freePlay = OpenFreePlay();
  Panel().OnClickListMaps();
  Step(2);
  view_->OpenListSongs();
  Step(2);
  EXPECT_TRUE(Songs().GetGameObject()->ActiveInHierarchy());
  EXPECT_FALSE(Maps().GetGameObject()->ActiveSelf());
  view_->Close();
  EXPECT_TRUE(freePlay.GetGameObject()->ActiveInHierarchy());
  // Once returned, a later opening from the mode select leaves free play as it finds it.
  EXPECT_EQ(view_->returnScreen.Get(), nullptr);
  // Hidden by hand: a return target left over from the first round would make Close show it again.
  freePlay.GetGameObject()->SetActive(false);
  OpenView("Map");
  view_->Close();
  EXPECT_FALSE(freePlay.GetGameObject()->ActiveSelf());
}

TEST_F(BoostItemUITest, WithoutACustomisationViewItLogsAndChangesNothing) {
  FreePlayController& freePlay = OpenFreePlay();
  world_->DestroyImmediate(view_->GetGameObject());
  // The object behind the pointer is gone, so the fixture must not keep it.
  view_ = nullptr;
  engine::LogCapture log;
  Panel().OnClickListMaps();
  Panel().OnClickListSongs();
  EXPECT_TRUE(log.Contains("no customisation view", engine::LogLevel::kError));
  EXPECT_TRUE(freePlay.GetGameObject()->ActiveSelf());
  EXPECT_EQ(RememberedSubScreen(), "FreePlay");
}

}  // namespace
}  // namespace tapline
