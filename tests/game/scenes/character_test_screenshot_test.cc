/*
 * Opens the character test from the mode select and checks its two screens both in pictures and in
 * layout. Each screen is rendered to an image, in which Coloured and Lit measure what is drawn in
 * a control's area, while Overlap, ExpectOnScreen and ExpectWithin compare places on the screen.
 * An image matches the layout it was taken from, so the test renders again after a scroll or a tap
 * before it measures the controls then on show. The fixture runs the test once for each screen
 * shape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "game/menus/character_test/character_test_song_ui.h"
#include "game/menus/home/character_detail_ui.h"
#include "game/menus/home/character_item_ui.h"
#include "game/menus/home/list_character_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_character_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/scenes/screen_layout_checks.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"

namespace tapline {
namespace {

using testing::Coloured;
using testing::ExpectOnScreen;
using testing::ExpectWithin;
using testing::Lit;
using testing::Overlap;
using testing::ScreenRectOf;

// The character test's list and a character's songs drawn offscreen at 9:16 and 16:9: the faces, the lock
// of the locked character with its ad button, the song rows numbered from 1; labels inked and fitting, no
// control off screen or over another.
class CharacterTestScreenshotTest : public testing::ShapedSceneTest {
 protected:
  CharacterTestScreenshotTest() : ShapedSceneTest("character_test") {}
  // Compares each pair once, as j starts at i + 1: the three controls of the list make 3 pairs,
  // the four of the detail 6. Controls that lie inside one another, such as a row and its list,
  // don't belong in one call.
  static void ExpectApart(const std::vector<engine::GameObject*>& controls) {
    for (size_t i = 0; i < controls.size(); ++i) {
      ExpectOnScreen(controls[i]);
      for (size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(Overlap(controls[i], controls[j])) << controls[i]->Name() << " " << controls[j]->Name();
    }
  }
  // Adds a failure for each problem and goes on, so one run names them all.
  static void ExpectLabelsRead(engine::GameObject* root) {
    for (const std::string& problem : engine::testing::LabelProblems(*root)) ADD_FAILURE() << problem;
  }
};

TEST_P(CharacterTestScreenshotTest, TheListShowsFacesAndALockAndTheDetailItsNumberedSongs) {
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  Step(2);
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnCharacterTest"));
  ASSERT_GT(StepUntilScene(SelectCharacterController::kSceneName, 120), 0);
  Step(2);
  StepUntilOverlayGone();
  ListCharacterController& list =
      *engine::FindObjectOfType<SelectCharacterController>()->listCharacterController;
  // The container holds the items and its parent is the view they show through, so the place
  // checks and the scrolling go by the parent.
  engine::GameObject* view = list.container->Parent()->GetGameObject();
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");

  const engine::Image opened = Render("list");
  ExpectLabelsRead(canvas);
  ExpectApart({engine::GameObject::Find("BtnBack"), engine::GameObject::Find("Title"), view});
  auto* first = list.container->GetChild(0)->GetGameObject()->GetComponent<CharacterItemUI>();
  ExpectWithin(first->GetGameObject(), ScreenRectOf(view));
  EXPECT_GT(Coloured(opened, first->icon->GetGameObject()), 500) << "the face";
  EXPECT_GT(Lit(opened, first->btnDetail->GetTransform()->Find("Text")->GetGameObject()), 20) << "Songs";

  auto* locked = list.container->GetChild(3)->GetGameObject()->GetComponent<CharacterItemUI>();
  ASSERT_TRUE(locked->iconLock->ActiveSelf());
  // The fourth item may lie outside the view, and its pixels can be measured only where it is
  // drawn, so it is scrolled in and a new image taken.
  ASSERT_TRUE(engine::testing::ScrollIntoView(*world_, *locked->GetGameObject(), *view));
  const engine::Image scrolled = Render("lock");
  EXPECT_GT(Lit(scrolled, locked->iconLock->GetTransform()->Find("Lock")->GetGameObject()), 50) << "the lock";
  // A lower bar than the 500 for the open face, since the lock's shade lies over this one.
  EXPECT_GT(Coloured(scrolled, locked->icon->GetGameObject()), 200) << "the face under its shade";
  engine::GameObject* unlock = locked->iconLock->GetTransform()->Find("BtnUnlock")->GetGameObject();
  EXPECT_GT(Lit(scrolled, unlock->GetTransform()->Find("Text")->GetGameObject()), 10) << "x1";
  EXPECT_FALSE(Overlap(unlock, locked->icon->GetGameObject()));

  // Back to the first item, which the scroll to the fourth may have pushed out of reach of a tap.
  ASSERT_TRUE(engine::testing::ScrollIntoView(*world_, *first->GetGameObject(), *view));
  ASSERT_TRUE(engine::testing::Tap(*world_, *first->GetGameObject(), "BtnDetail"));
  Step(3);
  CharacterDetailUI& detail = *CharacterDetailUI::ins;
  const engine::Image songs = Render("detail");
  ExpectLabelsRead(detail.container.Get());
  engine::GameObject* songList = detail.listSongContainer->Parent()->GetGameObject();
  ExpectApart({engine::GameObject::Find("BtnCloseDetail"),
               detail.container->GetTransform()->Find("Title")->GetGameObject(), detail.icon->GetGameObject(),
               songList});
  EXPECT_GT(Coloured(songs, detail.icon->GetGameObject()), 500) << "the face";
  engine::Transform* rows = detail.listSongContainer.Get();
  ASSERT_EQ(rows->ChildCount(), 4);
  auto* top = rows->GetChild(0)->GetGameObject()->GetComponent<CharacterTestSongUI>();
  ExpectWithin(top->GetGameObject(), ScreenRectOf(songList));
  // Children count from 0 and the shown numbers from 1, so child 0 reads 1.
  EXPECT_EQ(top->indexTxt->Text(), "1");
  EXPECT_GT(Lit(songs, top->indexTxt->GetGameObject()), 10) << "its number";
  EXPECT_GT(Lit(songs, top->songNameTxt->GetGameObject()), 30) << "its name";
  EXPECT_GT(Lit(songs, top->GetTransform()->Find("UnlockGroup/BtnPlay")->GetGameObject()), 30) << "its play";
}

INSTANTIATE_TEST_SUITE_P(Shapes, CharacterTestScreenshotTest, testing::PortraitAndLandscape(),
                         testing::ShapeName);

}  // namespace
}  // namespace tapline
