// The menus drawn headless at 9:16 and 9:19.5 as a player reaches them by taps: Home, the mode select, free
// play, practice, story, the song option popup, the settings in English and French, and a song's result.
// Each frame is kept as "<test temp folder>/menu_screens/<screen>_<ratio>.png"; no two labels may overlap
// and no word may be wider than its label.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/services/store_review.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/data_transaction.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/free_play_tab_header_controller_new.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/browse/options/song_option_popup.h"
#include "game/menus/home/setting_controller.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

// Each test walks the same path for every ratio: UseRatio replaces the world and sets the screen
// size, taps lead to a screen, and Check keeps a frame and reads the labels. Nothing built in one
// pass is used in the next, so objects have to be found again after each UseRatio. Both shapes
// here are 540 wide and taller than wide; the list test adds a wide one.
const Ratio kRatios[] = {{"9x16", 540, 960}, {"9x19.5", 540, 1170}};

class MenuScreenshotTest : public MenuTapTest {
 protected:
  // Covers only the world the fixture starts with; UseRatio builds another and asks for its
  // renderer again.
  MenuScreenshotTest() { world_->Service<engine::Renderer>(); }

  // Keeps the frame and checks the labels under each root.
  void Check(const std::string& screen, const Ratio& ratio, const std::vector<engine::GameObject*>& roots) {
    SCOPED_TRACE(screen + " at " + ratio.name);
    // One more step, so the kept frame and the label check both see the screen after the last tap
    // was handled.
    Step();
    engine::testing::CaptureFrame(*world_, "menu_screens", screen + "_" + ratio.name);
    for (engine::GameObject* root : roots) {
      // Ends this Check only, and the calling test goes on. The frame is already kept by then, so
      // a missing root still leaves a picture to look at.
      ASSERT_NE(root, nullptr);
      for (const std::string& problem : engine::testing::LabelProblems(*root)) ADD_FAILURE() << problem;
    }
  }
  static engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name); }
  void OpenFreePlay() {
    // A fatal assertion returns only from the function it stands in, so each level wraps the call
    // below it; without that the next tap would run on a screen that never opened.
    ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
    ASSERT_TRUE(Tap("BtnFreePlay"));
    Step(3);
  }
};

TEST_F(MenuScreenshotTest, HomeAndTheModeSelect) {
  for (const Ratio& ratio : kRatios) {
    UseRatio(ratio);
    Open(SceneController::SCENE_HOME);
    Step(3);
    StepUntilOverlayGone();
    Check("home", ratio, {Find("Canvas")});
    ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
    Check("mode_select", ratio, {Find("Canvas")});
  }
}

TEST_F(MenuScreenshotTest, FreePlayPracticeAndStory) {
  for (const Ratio& ratio : kRatios) {
    UseRatio(ratio);
    ASSERT_NO_FATAL_FAILURE(OpenFreePlay());
    Check("free_play", ratio, {Find("FreePlay")});
    // The handle is taken before the tap on back, since the wait ends when the current mode select
    // differs from it. Taken afterwards, it could already be the new screen and the wait would run
    // out.
    engine::Ref<ModeSelectController> modes = ModeSelectController::ins;
    ASSERT_TRUE(Tap("BtnBack"));
    StepUntilNewModeSelect(modes);
    ASSERT_TRUE(Tap("BtnPractice"));
    Step(3);
    Check("practice", ratio, {Find("PracticeFreePlay")});
    modes = ModeSelectController::ins;
    ASSERT_TRUE(Tap("BtnBack"));
    StepUntilNewModeSelect(modes);
    ASSERT_TRUE(Tap("BtnStoryMode"));
    Step(90);
    Check("story", ratio, {Find("StoryMode")});
  }
}

// The song list starts right under the profile header and the boost row, which stand under the tabs (on a
// wide screen it stands beside them, as high as the header); an open search field takes the top of that
// room and the list shortens under it, so neither hides the other.
TEST_F(MenuScreenshotTest, FreePlaysListStartsUnderItsTabsHeaderAndBoosts) {
  // The third shape is the only one wider than tall, so it alone reaches the wide branches below.
  for (const Ratio& ratio : {kRatios[0], kRatios[1], Ratio{"16x9", 960, 540}}) {
    UseRatio(ratio);
    FreePlayController* freePlay = TapIntoFreePlay();
    ASSERT_NE(freePlay, nullptr);
    engine::GameObject& list = *freePlay->listSongController->scroller->GetGameObject();
    const engine::Rect tabs =
        engine::testing::WholeScreenRect(*freePlay->tabHeaderController->GetGameObject());
    engine::Transform* bar = freePlay->GetTransform()->Find("PlayerInfo");
    ASSERT_NE(bar, nullptr);
    const engine::Rect header = engine::testing::WholeScreenRect(*bar->GetGameObject());
    const engine::Rect full = engine::testing::WholeScreenRect(list);
    const engine::Rect boosts = engine::testing::WholeScreenRect(*Find("BoostItems"));
    // Screen y grows upwards: y is a rectangle's foot and YMax its top, so "under" means this top
    // is no higher than that foot.
    EXPECT_LE(header.YMax(), tabs.y) << ratio.name << ": the header under the tabs";
    EXPECT_LE(boosts.YMax(), header.y) << ratio.name << ": the boosts under the header";
    // Bounds the gap from the other side: at a height of 960 the boosts' top may lie less than
    // 19.2 pixels below the header's foot.
    EXPECT_GT(boosts.YMax(), header.y - 0.02f * static_cast<float>(ratio.height))
        << ratio.name << ": right under it";
    const engine::Rect looks = engine::testing::WholeScreenRect(*Find("LookLists"));
    const bool wide = ratio.width > ratio.height;
    // On a tall screen the look buttons stay below the boosts' foot; on a wide one they may reach
    // up to the header's top.
    EXPECT_LE(looks.YMax(), (wide ? header.YMax() : boosts.y) + 0.5f)
        << ratio.name << ": the look buttons under the boosts";
    if (wide) {
      EXPECT_GE(full.x, std::max(header.XMax(), boosts.XMax())) << ratio.name << ": the list beside them";
    }
    // The list starts right under the look buttons.
    const float listTop = full.YMax();
    EXPECT_LE(listTop, looks.y) << ratio.name << ": the list under the look buttons";
    // A tighter bound than for the boosts: less than 4.8 pixels at a height of 960, 2.7 at 540.
    EXPECT_GT(listTop, looks.y - 0.005f * static_cast<float>(ratio.height))
        << ratio.name << ": right under them";
    Check("free_play", ratio, {freePlay->GetGameObject()});

    ASSERT_TRUE(Tap("BtnSearch"));
    Step();
    const engine::Rect field = engine::testing::WholeScreenRect(*Find("SearchInput"));
    // The same list object measured again, while full and listTop still hold the values from
    // before the search opened.
    const engine::Rect shortened = engine::testing::WholeScreenRect(list);
    EXPECT_NEAR(field.YMax(), listTop, 0.5f) << ratio.name << ": the search field where the list started";
    EXPECT_LE(shortened.YMax(), field.y) << ratio.name << ": the list under the search field";
    // With the top lowered and the foot unmoved, the list has shrunk and not merely slid down.
    EXPECT_NEAR(shortened.y, full.y, 0.5f) << ratio.name << ": the list's foot stays";
    Check("free_play_search", ratio, {freePlay->GetGameObject()});

    ASSERT_TRUE(Tap("BtnCloseSearch"));
    Step();
    EXPECT_NEAR(engine::testing::WholeScreenRect(list).YMax(), listTop, 0.5f) << ratio.name;
  }
}

TEST_F(MenuScreenshotTest, TheSongOptionPopup) {
  for (const Ratio& ratio : kRatios) {
    UseRatio(ratio);
    ASSERT_NO_FATAL_FAILURE(OpenFreePlay());
    auto* list = engine::FindObjectOfType<ListSongController>();
    ASSERT_NE(list, nullptr);
    // The cast keeps a null cell null, so the next assertion still catches a row the scroller has
    // no cell for.
    auto* row = static_cast<SongUI*>(list->scroller->CellAtDataIndex(1));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(engine::testing::Tap(*world_, *row->GetGameObject(), "BtnSongOption"));
    Step(3);
    ASSERT_NE(SongOptionPopup::ins.Get(), nullptr);
    Check("song_option", ratio, {SongOptionPopup::ins->container.Get()});
  }
}

TEST_F(MenuScreenshotTest, TheSettingsInEnglishAndFrench) {
  for (const Ratio& ratio : kRatios)
    for (int language : {1, 3}) {
      UseRatio(ratio);
      // Set before Home opens, so the scene and its settings start in that language. 1 is kept as
      // "en" and 3 as "fr", as in settings_fr_9x19.5.
      SettingController::SetCurrentLanguage(language);
      Open(SceneController::SCENE_HOME);
      Step(3);
      StepUntilOverlayGone();
      ASSERT_TRUE(Tap("BtnSettings"));
      Step(2);
      auto* settings = engine::FindObjectOfType<SettingController>();
      ASSERT_NE(settings, nullptr);
      Check(std::string("settings_") + (language == 1 ? "en" : "fr"), ratio, {settings->GetGameObject()});
    }
}

TEST_F(MenuScreenshotTest, ASongsResult) {
  engine::Services::SetStoreReview(std::make_shared<engine::FakeStoreReview>());
  for (const Ratio& ratio : kRatios) {
    UseRatio(ratio);
    // Song 1 is the one won, and the helper also sets the price of the entry after it, so the
    // catalogue needs at least three entries.
    OpenWonResult(1);
    Check("result", ratio, {Find("Canvas")});
  }
}

}  // namespace
}  // namespace tapline::testing
