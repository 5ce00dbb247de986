// Home and free play under the bottom banner as the player sees them: the test network's strip across the
// screen's foot and every button and label of the screen above it, Home's version line included. Captures
// at 9:16 and 16:9 go to "<test temp folder>/menu_banner/".
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/ads/ads_manager.h"
#include "game/ui/popups/ads/ad_panel_view.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/game/scenes/screen_layout_checks.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/screen_shape.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

class MenuBannerLayoutTest : public MenuTapTest, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  MenuBannerLayoutTest() { UseRatio({GetParam().name, GetParam().width, GetParam().height}); }

  // The strip the overlay draws for the banner; its top in screen pixels.
  float StripTop() {
    AdPanelView* overlay = AdPanelView::Instance();
    engine::GameObject* strip = overlay ? overlay->bannerStrip.Get() : nullptr;
    if (!strip || !strip->ActiveInHierarchy()) {
      ADD_FAILURE() << "no banner strip";
      return 0;
    }
    const engine::Rect drawn = engine::testing::WholeScreenRect(*strip);
    EXPECT_NEAR(drawn.y, 0, 0.5f);
    EXPECT_GT(drawn.height, 0);
    return drawn.y + drawn.height;
  }
  // Every shown button and label under `root` stands on screen above the strip, and the buttons take taps.
  void ExpectAboveTheStrip(engine::GameObject& root, float stripTop) {
    for (engine::Button* button : root.GetComponentsInChildren<engine::Button>()) {
      engine::GameObject* object = button->GetGameObject();
      if (!object->ActiveInHierarchy() || !engine::testing::VisibleScreenRect(*object)) continue;
      SCOPED_TRACE(engine::testing::PathOf(object));
      EXPECT_GE(ScreenRectOf(object).y, stripTop - 0.5f);
      EXPECT_TRUE(engine::testing::Reachable(object));
    }
    for (engine::UiText* label : root.GetComponentsInChildren<engine::UiText>()) {
      engine::GameObject* object = label->GetGameObject();
      if (!object->ActiveInHierarchy() || label->Text().empty() ||
          !engine::testing::VisibleScreenRect(*object))
        continue;
      SCOPED_TRACE(engine::testing::PathOf(object));
      EXPECT_GE(ScreenRectOf(object).y, stripTop - 0.5f);
    }
    for (const std::string& problem : engine::testing::LabelProblems(root)) ADD_FAILURE() << problem;
  }

  // No interstitial comes between the screens.
  ConfigOverride<int> noInterstitials_{GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_ADS, 100000};
};

TEST_P(MenuBannerLayoutTest, HomeAndFreePlayStandAboveTheBanner) {
  Open(SceneController::SCENE_HOME);
  Step(3);
  StepUntilOverlayGone();
  ShowBanner();
  Step(2);
  ASSERT_TRUE(AdsManager::Instance()->IsBannerDisplayed());
  engine::testing::CaptureFrame(*world_, "menu_banner", std::string("home_") + GetParam().name);
  const float stripTop = StripTop();
  engine::GameObject* version = engine::GameObject::Find("GameVersion");
  ASSERT_NE(version, nullptr);
  EXPECT_FALSE(version->GetComponent<engine::UiText>()->Text().empty());
  ExpectOnScreen(version);
  EXPECT_GE(ScreenRectOf(version).y, stripTop - 0.5f) << "the version line shows above the strip";
  ExpectAboveTheStrip(*engine::GameObject::Find("SafeArea"), stripTop);

  FreePlayController* freePlay = TapIntoFreePlay();
  ASSERT_NE(freePlay, nullptr);
  Step(3);
  ASSERT_TRUE(AdsManager::Instance()->IsBannerDisplayed()) << "the menus keep it";
  engine::testing::CaptureFrame(*world_, "menu_banner", std::string("free_play_") + GetParam().name);
  ExpectAboveTheStrip(*freePlay->GetGameObject(), StripTop());
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuBannerLayoutTest,
                         ::testing::Values(ScreenShape{"portrait_9x16", 540, 960},
                                           ScreenShape{"landscape_16x9", 960, 540}),
                         ShapeName);

}  // namespace
}  // namespace tapline::testing
