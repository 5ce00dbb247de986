// The mode select's local banners as a player meets them: the catalogue's records then the running
// event, browsed by the tile's arrows; a week's banner shows that week's opponent and opens free play at
// the week, the event's banner opens the event screen. Captures of the week banner and of the event banner
// at both phone shapes go to "<test temp folder>/local_banners/".
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "game/ads/local_ads_banner_controller.h"
#include "game/catalogue/level_controller.h"
#include "game/core/mode_sub_screen.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/storage/storage_registry.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/screen_shape.h"

namespace tapline::testing {
namespace {

// Drives the mode select's banner tile by taps and checks both what it shows and where it leads.
// The arrows change the current banner, and a tap on the tile itself opens whatever banner is
// current, so each test browses first and taps after. One test runs at each phone shape and takes
// captures; the other follows the event banner into its scene.
class LocalBannersTest : public MenuTapTest {
 protected:
  // Looks the tile up afresh on each call and gives null when no controller is in the scene, so
  // tests assert on it before use.
  LocalAdsBannerItemController* View() {
    auto* controller = engine::FindObjectOfType<LocalAdsBannerController>();
    return controller ? controller->adsBanner.Get() : nullptr;
  }
  // The week of the first catalogue song of `weekId`.
  static int WeekOf(const std::string& weekId) {
    // The first match in list order decides, and -1 stands for a week without songs.
    for (const SongPtr& song : LevelController::ins->listSong)
      if (song->weekId == weekId) return song->week;
    return -1;
  }
};

class LocalBannersRoadTest : public LocalBannersTest, public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(LocalBannersRoadTest, TheWeekBannerShowsItsOpponentAndOpensFreePlayAtItsWeekAfterTheEventBanner) {
  const ScreenShape shape = GetParam();
  // The shape is set before the menu is entered, so the scene opens at the size that is captured
  // later.
  UseRatio({shape.name, shape.width, shape.height});
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  LocalAdsBannerItemController* view = View();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(Reachable(view->GetTransform()->Find("BtnBanner")->GetGameObject()));
  // No null check is needed: View() was not null above, which it can be only when this controller
  // was found.
  auto* controller = engine::FindObjectOfType<LocalAdsBannerController>();
  ASSERT_EQ(controller->Banners().size(), 5u) << "four catalogue records and the running event";
  ASSERT_NE(view->CurrentBanner(), nullptr);
  EXPECT_EQ(view->CurrentBanner()->Id, "local-week2");
  EXPECT_EQ(view->content->Text(), "Week 2 is waiting");
  EXPECT_EQ(view->descriptionTxt->Text(), "Pulse, Tide and Ember");
  engine::UiImage* opponent = view->iconLoader->image.Get();
  ASSERT_TRUE(view->iconLoader->GetGameObject()->ActiveInHierarchy());
  SongPtr first;
  // The expected opponent comes from the week's first song in the catalogue, not from a fixed
  // sprite name, so the check follows the catalogue.
  for (const SongPtr& song : LevelController::ins->listSong)
    if (song->weekId == "week2") {
      first = song;
      break;
    }
  // Without a week2 song, first stays null and the && stops before reading its icon.
  ASSERT_TRUE(first && first->opCharacterIcon);
  EXPECT_EQ(opponent->GetSprite(), first->opCharacterIcon.Get());
  Step();
  engine::testing::CaptureFrame(*world_, "local_banners", std::string("week_") + shape.name);
  for (const std::string& problem : engine::testing::LabelProblems(*view->GetGameObject()))
    ADD_FAILURE() << problem;

  // Back from the first comes the last: the running event, with its name and description.
  ASSERT_TRUE(engine::testing::Tap(*world_, *View()->GetGameObject(), "BtnBanner/BtnPrev"));
  // The index doesn't wrap at the banner count: with five banners 4999 % 5 = 4, the last one, and
  // one step on 5000 % 5 = 0, the first.
  EXPECT_EQ(view->BrowseIndex(), 4999);
  EXPECT_EQ(view->content->Text(), "Starlight Fair");
  EXPECT_EQ(view->descriptionTxt->Text(), "Two weeks of songs under the fair lights, coins for each");
  EXPECT_TRUE(StorageRegistry::Instance().AdsBanners().IsClicked(""))
      << "browsed: the event banner has no id";
  Step();
  engine::testing::CaptureFrame(*world_, "local_banners", std::string("event_") + shape.name);
  for (const std::string& problem : engine::testing::LabelProblems(*view->GetGameObject()))
    ADD_FAILURE() << problem;

  // The tile opens the banner it currently shows, so the test must return to the week banner
  // before tapping.
  ASSERT_TRUE(engine::testing::Tap(*world_, *View()->GetGameObject(), "BtnBanner/BtnNext"));
  ASSERT_EQ(view->CurrentBanner()->Id, "local-week2");
  ASSERT_TRUE(engine::testing::Tap(*world_, *View()->GetGameObject(), "BtnBanner"));
  // Stepping first gives an overlay time to appear; otherwise the wait could end before it was up.
  Step(2);
  StepUntilOverlayGone();
  LevelController* level = LevelController::ins.Get();
  EXPECT_EQ(level->screenId, "week2");
  // The week number is looked up by id, so renumbering the catalogue's weeks doesn't break this
  // check.
  EXPECT_EQ(level->currentWeek, WeekOf("week2"));
  auto* freePlay = engine::FindObjectOfType<FreePlayController>();
  ASSERT_NE(freePlay, nullptr);
  EXPECT_TRUE(freePlay->GetGameObject()->ActiveInHierarchy());
}

TEST_F(LocalBannersTest, TheEventBannerOpensTheEventScreen) {
  ASSERT_NO_FATAL_FAILURE(TapIntoModeSelect());
  ASSERT_NE(View(), nullptr);
  // One step back from the first banner reaches the event's, which is last.
  ASSERT_TRUE(engine::testing::Tap(*world_, *View()->GetGameObject(), "BtnBanner/BtnPrev"));
  ASSERT_EQ(View()->CurrentBanner()->screenType, "event_REGULAR");
  ASSERT_TRUE(engine::testing::Tap(*world_, *View()->GetGameObject(), "BtnBanner"));
  // The limit is 240 steps, and a result above zero means the scene was reached after at least one
  // step.
  ASSERT_GT(StepUntilScene(SceneController::SCENE_EVENT_REGULAR, 240), 0);
  ASSERT_NE(LevelController::ins->eventService.currentEvent(), nullptr);
  EXPECT_EQ(LevelController::ins->eventService.currentEvent()->eventId, "starlight-fair");
}

// The shape's name also ends each capture's name, so the two runs don't overwrite each other's
// pictures.
INSTANTIATE_TEST_SUITE_P(Shapes, LocalBannersRoadTest,
                         ::testing::Values(ScreenShape{"portrait", 540, 960},
                                           ScreenShape{"landscape", 960, 540}),
                         ShapeName);

}  // namespace
}  // namespace tapline::testing
