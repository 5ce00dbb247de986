// The banner during play: put up by the game scene's start when the banner that does not refresh is on,
// with the tap line above its strip, and gone with the song's scene however the song is left.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "game/ads/ads_manager.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/ui/popups/ads/ad_panel_view.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

class GameSceneBannerTest : public testing::SceneSwitchTest {
 protected:
  // From Home into the first free-play song, hidden banner and all, until the song plays.
  void PlayTheFirstSong(int noRefreshBanner) {
    config_.emplace(GameConfig::USE_BANNER_ADS_NO_REFRESH_IN_GAME, noRefreshBanner);
    engine::Screen::SetResolution(540, 960);
    ads_->SetFill(true);
    Open(SceneController::SCENE_HOME);
    Step(3);
    ads = AdsManager::ins.Get();
    ASSERT_NE(ads, nullptr);
    SettleFirstBanner();
    ads->hideBannerView(true);
    PlayFirstFreePlaySong();
    ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 120), 0);
    GameController* game = GameController::THIS.Get();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 400 && !game->isPlaying(); ++i) Step(1, 1.0 / 30);
    ASSERT_TRUE(game->isPlaying());
  }
  // Where a lane key presses: on the tap line, in screen pixels from the bottom.
  static float TapLineY() { return engine::Input::LaneKeys().LaneTapPoint(0).y; }

  AdsManager* ads = nullptr;
  testing::FreePlayWithoutStageSequences sequences_;
  // Ads fill, but the interstitials on the way to the song wait for more songs played.
  testing::ConfigOverride<int> noInterstitials_{GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_ADS, 1000};
  std::optional<testing::ConfigOverride<int>> config_;
};

TEST_F(GameSceneBannerTest, TheNoRefreshBannerShowsForThePlayWithTheTapLineAboveIt) {
  ASSERT_NO_FATAL_FAILURE(PlayTheFirstSong(1));
  ASSERT_TRUE(ads->IsBannerDisplayed());
  EXPECT_GT(TapLineY(), static_cast<float>(ads->GetBannerHeight())) << "the tap line stays above the strip";
}

TEST_F(GameSceneBannerTest, WithoutTheNoRefreshBannerThePlayHasNone) {
  ASSERT_NO_FATAL_FAILURE(PlayTheFirstSong(0));
  EXPECT_FALSE(ads->IsBannerDisplayed()) << "the game scene keeps the banner away by default";
}

// Left through its pause panel or by a plain scene load, the song takes its banner along: the mode select
// that follows has no strip over its bottom row, which takes the player's tap.
TEST_F(GameSceneBannerTest, TheSongsBannerGoesWithItsSceneHoweverTheSongIsLeft) {
  struct Way {
    const char* name;
    std::function<void()> leave;
  };
  const Way ways[] = {
      {"a scene load", [&] { Open(SceneController::SCENE_MODE_SELECT()); }},
      {"the pause panel's Exit",
       [&] {
         ASSERT_TRUE(engine::testing::Tap(*world_, "BtnPause"));
         ASSERT_TRUE(engine::testing::Tap(*world_, "BtnExit"));
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstSong(1));
    AdPanelView* overlay = AdPanelView::Instance();
    ASSERT_NE(overlay, nullptr);
    engine::GameObject* strip = overlay->bannerStrip.Get();
    ASSERT_TRUE(strip && strip->ActiveInHierarchy()) << "the song's banner is up";
    ASSERT_NO_FATAL_FAILURE(way.leave());
    ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 300), 0);
    StepUntilOverlayGone();
    Step(2);
    EXPECT_FALSE(ads->IsBannerDisplayed());
    EXPECT_FALSE(strip->ActiveInHierarchy()) << "no strip over the next screen";
    // The loading icon of the way out fades first.
    StepUntil(
        [] { return static_cast<bool>(engine::testing::Reachable(engine::GameObject::Find("BtnNextMode"))); },
        3);
    EXPECT_TRUE(engine::testing::Tap(*world_, "BtnNextMode")) << "the bottom row takes the tap";
  }
}

}  // namespace
}  // namespace tapline
