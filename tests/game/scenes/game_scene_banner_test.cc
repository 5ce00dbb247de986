// The banner during play: put up by the game scene's start when the banner that does not refresh is on,
// with the tap line above its strip.
#include <gtest/gtest.h>

#include <optional>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "game/ads/ads_manager.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/game/core/scene_test_support.h"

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

}  // namespace
}  // namespace tapline
