// The test network's ad panel as the player meets it: drawn over every other canvas at 9:16, counting a
// rewarded ad's watch down, taking every touch while up, and closed by a tap on its Close button. The
// frames go to the test's temporary folder.
#include "game/ui/popups/ads/ad_panel_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/services/ad_panel.h"
#include "engine/services/services.h"
#include "engine/services/simulated_ads.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/scenes/ads_hooks.h"
#include "tests/game/ui/popups/popup_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

class AdPanelViewTest : public testing::PopupTest {
 protected:
  AdPanelViewTest() {
    engine::Services::Reset();
    ConnectAds();
  }
  ~AdPanelViewTest() override { engine::AdPanel::Reset(); }

  // A button of a screen below, filling it.
  engine::Button* ScreenButton() {
    engine::Canvas* canvas = engine::Canvas::CreateOverlay("Screen", {720, 1280});
    engine::GameObject* object = engine::CreateUiObject("Play", canvas->GetTransform());
    auto* rect = object->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    auto* face = object->AddComponent<engine::UiImage>();
    face->SetRaycastTarget(true);
    auto* button = object->AddComponent<engine::Button>();
    button->onClick.AddListener([this] { ++screenTaps_; });
    return button;
  }

  std::string Countdown() const { return AdPanelView::Instance()->countdownText->Text(); }

  int screenTaps_ = 0;
};

// A rewarded ad closed before or after its countdown: the panel reads the countdown, hides the screen
// below from touches, and only a close after the countdown pays.
TEST_F(AdPanelViewTest, TheRewardedPanelCountsDownTakesEveryTouchAndPaysOnlyAfterTheCountdown) {
  struct Case {
    const char* name;
    double closeAfter;
    const char* countdownAtClose;
    bool rewarded;
  };
  for (const Case& c : {Case{"early close", 1.5, "Reward in 2 s", false},
                        Case{"close after the countdown", 3.2, "Reward earned", true}}) {
    SCOPED_TRACE(c.name);
    screenTaps_ = 0;
    engine::Button* below = ScreenButton();
    ASSERT_TRUE(engine::testing::Tap(*world_, below->GetGameObject()));
    EXPECT_EQ(screenTaps_, 1);

    engine::SimulatedAds sdk({.loadSeconds = 0, .watchSeconds = 3, .closeSeconds = 0});
    std::shared_ptr<engine::FullScreenAd> ad;
    sdk.Load(
        engine::AdKind::Rewarded, "unit-rewarded", {},
        [&](std::shared_ptr<engine::FullScreenAd> loaded, std::optional<engine::AdError>) { ad = loaded; });
    Step();
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    ad->closed.Add([&] { events.push_back("closed"); });
    ad->Show([&](const engine::AdReward&) { events.push_back("reward"); });
    Step();
    AdPanelView* view = AdPanelView::Instance();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->panel->ActiveInHierarchy());
    EXPECT_EQ(view->kindText->Text(), "Rewarded video");
    EXPECT_EQ(Countdown(), "Reward in 3 s");
    EXPECT_FALSE(engine::testing::Reachable(below->GetGameObject())) << "the panel takes every touch";
    const engine::Image counting = engine::testing::CaptureFrame(*world_, "ad_panel", "counting_down");
    EXPECT_TRUE(engine::testing::LabelProblems(*view->GetGameObject()).empty());

    Run(c.closeAfter);
    EXPECT_EQ(Countdown(), c.countdownAtClose);
    if (c.rewarded) engine::testing::CaptureFrame(*world_, "ad_panel", "with_close");
    ASSERT_TRUE(engine::testing::Tap(*world_, view->closeButton->GetGameObject()));
    Step();
    EXPECT_FALSE(view->panel->ActiveInHierarchy());
    const std::vector<std::string> expected =
        c.rewarded ? std::vector<std::string>{"reward", "closed"} : std::vector<std::string>{"closed"};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(engine::testing::Reachable(below->GetGameObject())) << "the screen below is back";
    engine::Destroy(below->GetGameObject()->GetTransform()->Parent()->GetGameObject());
    Step();
  }
}

// A bottom banner of the network's shape: the overlay draws it as the "Test banner" strip across the
// screen's foot, the banner's height over its width of the canvas tall, above the screen below; a tap on
// the strip is the banner's click; hidden, the strip goes and the screen below takes the touch again; the
// panel drawn over the strip takes every touch.
TEST_F(AdPanelViewTest, AShownBannerIsAStripAtTheFootThatTakesItsTaps) {
  engine::Button* below = ScreenButton();
  auto banner = std::make_shared<engine::BannerView>(
      "unit-banner", engine::BannerSize{720, 113}, engine::BannerPosition::Bottom,
      [](engine::BannerView& view, const engine::AdRequest&) { view.CompleteLoad(std::nullopt); });
  int clicks = 0;
  banner->clicked.Add([&] { ++clicks; });
  banner->LoadAd({});
  Step(2);
  AdPanelView* view = AdPanelView::Instance();
  ASSERT_TRUE(view);
  engine::GameObject* strip = view->bannerStrip.Get();
  ASSERT_TRUE(strip && strip->ActiveInHierarchy());
  EXPECT_FALSE(view->panel->ActiveInHierarchy());
  const engine::Rect shown = engine::testing::WholeScreenRect(*strip);
  EXPECT_NEAR(shown.x, 0, 0.5);
  EXPECT_NEAR(shown.y, 0, 0.5);
  EXPECT_NEAR(shown.width, kWidth, 0.5);
  EXPECT_NEAR(shown.height, 113, 0.5) << "the banner's shape across the screen";
  EXPECT_TRUE(engine::testing::LabelProblems(*strip).empty());
  const engine::Image frame = engine::testing::CaptureFrame(*world_, "ad_panel", "banner_strip");
  // The strip's dark face, not the screen below, at its middle.
  const int dark =
      engine::testing::PixelsIn(frame, *strip->GetComponent<engine::RectTransform>(),
                                [](const uint8_t* p) { return p[0] < 40 && p[1] < 40 && p[2] < 60; });
  EXPECT_GT(dark, kWidth * 113 / 2);

  ASSERT_TRUE(engine::testing::Tap(*world_, strip));
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(screenTaps_, 0) << "the strip took the tap";

  banner->Hide();
  Step();
  EXPECT_FALSE(strip->ActiveInHierarchy());
  ASSERT_TRUE(engine::testing::Tap(*world_, below->GetGameObject()));
  EXPECT_EQ(screenTaps_, 1);

  banner->Show();
  engine::AdPanel::Open(engine::AdKind::Interstitial, "unit-interstitial", 0, 0, [](bool) {});
  Step();
  EXPECT_TRUE(strip->ActiveInHierarchy());
  EXPECT_FALSE(engine::testing::Reachable(strip)) << "the panel covers the strip";
  engine::AdPanel::Close();
  Step();
  EXPECT_TRUE(engine::testing::Reachable(strip));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tapline
