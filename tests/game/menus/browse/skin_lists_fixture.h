/*
 * Drives the customisation view by simulated taps, so tests reach its skin lists the way a player
 * does. OpenCustomise has to run first, since it enters the view and sets the pointer to it;
 * OpenTab then opens a list, and the tap helpers work on that list's shown cells. Each helper
 * steps the world after its tap to let the view react.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/menus/browse/custom/base_object_list_controller.h"
#include "game/menus/browse/custom/list_note_select.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_character_view_ui.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/tap.h"

namespace tapline::testing {

// The skin list the tab `tab` opens; null (a failure) when none.
inline BaseObjectListController* SkinListOfTab(const std::string& tab) {
  for (auto* list : engine::FindObjectsOfType<BaseObjectListController>())
    if (list->tabCharacter && list->tabCharacter->GetGameObject()->Name() == tab) return list;
  // Records a failure without ending the test, so callers still have to check for null.
  ADD_FAILURE() << "no list under " << tab;
  return nullptr;
}

// The shown cell of `id`; null when it is not shown.
inline CharacterSelectCell* ShownCell(const CharacterSelect& list, const std::string& id) {
  for (engine::ListCell* shown : list.scroller->ActiveCells())
    if (auto* cell = dynamic_cast<CharacterSelectCell*>(shown); cell && cell->characterModel == id)
      return cell;
  return nullptr;
}

// The cell of `id` scrolled into sight and tapped, then `frames` frames.
inline ::testing::AssertionResult TapShownCell(engine::World& world, const CharacterSelect& list,
                                               const std::string& id, int frames) {
  CharacterSelectCell* cell = ShownCell(list, id);
  if (!cell) return ::testing::AssertionFailure() << "no shown cell " << id;
  // A failed scroll is returned as the result, and no tap is made.
  if (::testing::AssertionResult scrolled =
          engine::testing::ScrollIntoView(world, *cell->GetGameObject(), *list.scroller->GetGameObject());
      !scrolled)
    return scrolled;
  // The result is held while the frames run, and they run after a failed tap too; 10 frames are a
  // sixth of a second.
  const ::testing::AssertionResult tapped = engine::testing::Tap(world, cell->GetGameObject());
  for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
  return tapped;
}

// The customisation view reached from Home by taps on Start and Customise.
class CustomiseTest : public SceneSwitchTest {
 protected:
  CustomiseTest() {
    engine::PlayerPrefs::DeleteAll();
    ModeSelectController::preSubscene.reset();
    engine::Screen::SetResolution(360, 640);
  }
  // A failed ASSERT returns from this method alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void OpenCustomise() {
    ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
    Step(2);
    ASSERT_TRUE(engine::testing::Tap(*world_, "BtnCustomise"));
    Step(3);
    // Belongs to the current world: a test that replaces the world must call OpenCustomise again.
    view_ = ModeSelectController::ins->selectCharacterViewUI.Get();
    ASSERT_NE(view_, nullptr);
  }
  // Taps the list's tab and lets it fill.
  BaseObjectListController* OpenTab(const std::string& tab) {
    EXPECT_TRUE(engine::testing::Tap(*world_, tab));
    Step(4);
    return SkinListOfTab(tab);
  }
  // The cast is unchecked and relies on the notes tab opening a ListNoteSelect; null stays null.
  ListNoteSelect* OpenNotes() { return static_cast<ListNoteSelect*>(OpenTab("TabNotes")); }
  static CharacterSelectCell* CellOf(const CharacterSelect& list, const std::string& id) {
    return ShownCell(list, id);
  }
  ::testing::AssertionResult TapCell(const CharacterSelect& list, const std::string& id, int frames = 4) {
    return TapShownCell(*world_, list, id, frames);
  }
  ::testing::AssertionResult TapButton(const engine::Ref<engine::GameObject>& button, int frames = 4) {
    const ::testing::AssertionResult tapped = engine::testing::Tap(*world_, button.Get());
    Step(frames);
    return tapped;
  }

  SelectCharacterViewUI* view_ = nullptr;
};

}  // namespace tapline::testing
