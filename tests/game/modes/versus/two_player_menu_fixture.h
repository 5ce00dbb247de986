#pragma once

#include "engine/core/game_object.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/two_marlix_song_ui.h"
#include "game/menus/home/mode_locker.h"
#include "game/menus/home/mode_select_controller.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/tap.h"

namespace tapline::testing {

// The two-player mode reached as a player does: Home, Start, Two Players, a row's play, its panel; with the
// bottom banner's strip up.
class TwoPlayerMenuTest : public MenuTapTest {
 protected:
  // The mode's song list; it opens once the first story week is cleared. Null (failed) when it does not.
  FreePlayController* OpenTwoPlayerList() {
    Open(SceneController::SCENE_HOME);
    Step(3);
    LevelController::ins->UnlockWeek(LevelController::ins->weeksInfo[1].week, GameMode::StoryMode);
    // The banner is drawn as it loads and Home makes room for it when its load is told, a frame later: a
    // finger put down in that frame is lifted beside the risen Start, as a player's would be.
    SettleFirstBanner();
    LeaveHomeForModeSelect();
    if (::testing::Test::HasFatalFailure()) return nullptr;
    StepUntilOverlayGone();
    if (::testing::AssertionResult tapped = Tap("BtnTwoPlayerMode"); !tapped) {
      ADD_FAILURE() << tapped.message();
      return nullptr;
    }
    Step(2);
    StepUntilOverlayGone();
    auto* freePlay = engine::FindObjectOfType<FreePlayController>();
    if (!freePlay)
      ADD_FAILURE() << "no song list; locked "
                    << engine::GameObject::Find("BtnTwoPlayerMode")->GetComponent<ModeLocker>()->IsLocked()
                    << " free play "
                    << ModeSelectController::ins->freePlayController->GetGameObject()->ActiveSelf()
                    << " scene " << Active();
    return freePlay;
  }
  // The first unlocked two-player row in view; null (failed) when there is none.
  static TwoMarlixSongUI* FirstOpenRow(FreePlayController& freePlay) {
    const auto& cells = freePlay.listSongController->scroller->ActiveCells();
    for (engine::ListCell* cell : cells)
      if (auto* song = dynamic_cast<TwoMarlixSongUI*>(cell); song && song->isUnlocked) return song;
    ADD_FAILURE() << "no unlocked two-player row among " << cells.size();
    return nullptr;
  }
  // The row's play tapped and its character panel once it shows; null (failed) when the tap cannot land.
  TwoMarlixSongUIDetail* OpenPanelOf(TwoMarlixSongUI& row) {
    if (::testing::AssertionResult tapped =
            engine::testing::Tap(*world_, *row.GetGameObject(), "UnlockGroup/BtnPlay");
        !tapped) {
      ADD_FAILURE() << tapped.message();
      return nullptr;
    }
    TwoMarlixSongUIDetail* panel = TwoMarlixSongUIDetail::ins.Get();
    StepUntil([&] { return panel && panel->container->ActiveInHierarchy(); }, 3);
    StepUntilOverlayGone();
    return panel;
  }
};

}  // namespace tapline::testing
