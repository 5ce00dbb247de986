// The bottom banner over a song as the player sees it: the test network's strip at the screen's foot, the
// game scene's banner area as tall as the strip and its margin, and the tap line with its receptors, the
// score line and the skill row above it. Captures at 9:16 and 16:9 go to the test's temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/image/image.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ads_manager.h"
#include "game/ads/banner_area.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/skill_container_controller.h"
#include "game/ui/popups/ads/ad_panel_view.h"
#include "tests/game/gameplay/song_scene_test_support.h"
#include "tests/game/scenes/screen_layout_checks.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/screen_shape.h"

namespace tapline::testing {
namespace {

class BannerLayoutTest : public LeaveSongTest, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  BannerLayoutTest() {
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    // The low setting: the line would stand lowest, on the banner, were it not moved.
    engine::PlayerPrefs::SetInt("tap_area_position", 0);
  }
  ~BannerLayoutTest() override { engine::PlayerPrefs::DeleteKey("tap_area_position"); }

  ConfigOverride<int> bannerInGame_{GameConfig::IS_SHOW_BANNER_IN_GAME, 1};
  // No interstitial comes between the screens.
  ConfigOverride<int> noInterstitials_{GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_ADS, 100000};
};

// The lowest screen row of every receptor of the tap area.
float LowestReceptorRow(const GameController& game) {
  float lowest = 1e9f;
  for (const engine::SpriteRenderer* receptor :
       game.tTapArea->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
    lowest = std::min(lowest, game.mainCamera->WorldToScreenPoint(receptor->WorldBounds().Min()).y);
  return lowest;
}

TEST_P(BannerLayoutTest, TheStripLiesUnderTheTapLineAndTheHud) {
  AdsManager* ads = AdsManager::Instance();
  ShowBanner();
  ASSERT_TRUE(ads->IsBannerDisplayed());
  GameController* game = EnterLoadedFirstSong();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(StepUntil([&] { return game->isPlaying(); }, 10));
  ASSERT_TRUE(ads->IsBannerDisplayed()) << "the in-game rule keeps it";
  Step(40);  // the tap area has slid to its place and the HUD has entered
  const engine::Image shot = engine::testing::CaptureFrame(*world_, "banner_layout", GetParam().name);

  AdPanelView* overlay = AdPanelView::Instance();
  ASSERT_NE(overlay, nullptr);
  engine::GameObject* strip = overlay->bannerStrip.Get();
  ASSERT_TRUE(strip && strip->ActiveInHierarchy());
  EXPECT_TRUE(engine::testing::Reachable(strip)) << "the strip takes the taps over it";
  EXPECT_TRUE(engine::testing::LabelProblems(*strip).empty());
  const engine::Rect drawn = ScreenRectOf(strip);
  EXPECT_NEAR(drawn.y, 0, 0.5f);
  EXPECT_NEAR(drawn.height, ads->GetBannerHeight(), 0.5f) << "the banner's own pixels";
  EXPECT_GT(Lit(shot, strip), 0) << "its text is drawn";
  const float stripTop = drawn.y + drawn.height;

  // The game scene's area reserves the strip and its margin; the HUD stands on it.
  BannerArea* area = BannerArea::ins.Get();
  ASSERT_NE(area, nullptr);
  ASSERT_NE(area->GetGameObject()->GetComponentInParent<engine::Canvas>(), nullptr)
      << "in the scene's layout";
  EXPECT_GE(ScreenRectOf(area->GetGameObject()).height, drawn.height);
  for (engine::GameObject* widget :
       {game->gameUI->textInfo->GetGameObject(), game->skillContainer->GetGameObject()}) {
    SCOPED_TRACE(widget->Name());
    ExpectOnScreen(widget);
    EXPECT_GE(ScreenRectOf(widget).y, stripTop - 0.5f) << "above the strip";
  }
  EXPECT_GT(LowestReceptorRow(*game), stripTop) << "the receptors stand above the strip";
}

INSTANTIATE_TEST_SUITE_P(Shapes, BannerLayoutTest,
                         ::testing::Values(ScreenShape{"portrait_9x16", 360, 640},
                                           ScreenShape{"landscape_16x9", 640, 360}),
                         ShapeName);

}  // namespace
}  // namespace tapline::testing
