#include "game/ads/app_open_ads_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"
#include "engine/services/fake_ads.h"
#include "engine/services/services.h"
#include "game/audio/audio_manager2.h"
#include "game/core/game_config.h"
#include "game/scenes/ads_hooks.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using testing::ConfigOverride;

class AppOpenAdsManagerTest : public engine::testing::WorldTest {
 protected:
  AppOpenAdsManagerTest() {
    engine::Services::Reset();
    ads_ = std::make_shared<engine::FakeAds>();
    engine::Services::SetAds(ads_);
    ConnectAds();
  }
  ~AppOpenAdsManagerTest() override {
    world_.reset();
    engine::Services::Reset();
  }
  // A manager holding a loaded ad, far from every other full-screen ad.
  AppOpenAdsManager& Loaded() {
    AppOpenAdsManager& manager = *AppOpenAdsManager::Instance();
    manager.lastTimeShowAppOpenAd = -1000000;
    manager.AppOpen_LoadAds({});
    Step();
    EXPECT_TRUE(manager.AppOpen_IsAdAvailable(false));
    return manager;
  }
  int AppOpenLoads() const {
    int loads = 0;
    for (const auto& load : ads_->Loads()) loads += load.kind == engine::AdKind::AppOpen;
    return loads;
  }

  // The menu music, playing.
  void PlayMusic() {
    AudioManager2::Instance()->PlayBGMusic(music_.get(), false);
    ASSERT_TRUE(AudioManager2::Instance()->IsPlayingBGM());
  }

  std::shared_ptr<engine::FakeAds> ads_;
  std::unique_ptr<engine::AudioClip> music_ =
      engine::AudioClip::Create("menu", 1, 8000, std::vector<float>(80000, 0.1f));
  ConfigOverride<int> anyPlayer_{GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_OPEN_ADS, 0};
};

TEST_F(AppOpenAdsManagerTest, AResumeKeepsItsDistanceFromTheLastFullScreenAdAndNeverShowsTwo) {
  AppOpenAdsManager& manager = Loaded();
  manager.lastTimeShowAppOpenAd = static_cast<float>(engine::Time::RealtimeSinceStartup());  // a result panel
  manager.OnApplicationPause(false);
  EXPECT_TRUE(ads_->Shown().empty()) << "within the gap";
  manager.AppOpen_ShowAdIfAvailable(false);
  ASSERT_EQ(ads_->Shown().size(), 1u) << "Home's first start skips the gap";

  ads_->Shown()[0]->opened.Raise();
  Step();
  EXPECT_TRUE(manager.IsShowingAd());
  manager.lastTimeShowAppOpenAd = -1000000;
  manager.OnApplicationPause(false);
  EXPECT_EQ(manager.ShownCount(), 1) << "not over the one on screen";
}

TEST_F(AppOpenAdsManagerTest, ACloseStampsTheClockResumesTheMusicAndLoadsTheNextAd) {
  AppOpenAdsManager& manager = Loaded();
  PlayMusic();
  manager.AppOpen_ShowAdIfAvailable(false);
  EXPECT_FALSE(AudioManager2::Instance()->IsPlayingBGM());
  ASSERT_EQ(ads_->Shown().size(), 1u);
  ads_->Shown()[0]->closed.Raise();
  Step();
  EXPECT_FALSE(manager.IsShowingAd());
  EXPECT_TRUE(AudioManager2::Instance()->IsPlayingBGM());
  EXPECT_NEAR(manager.lastTimeShowAppOpenAd, engine::Time::RealtimeSinceStartup(), 1);
  EXPECT_EQ(AppOpenLoads(), 2);
  Step();
  EXPECT_TRUE(manager.AppOpen_IsAdAvailable(false));
  EXPECT_FALSE(manager.AppOpen_IsAdAvailable(true)) << "just closed";
}

TEST_F(AppOpenAdsManagerTest, AnAdThatFailsToShowBringsTheMusicBackAndCountsAgainstTheRunsLimit) {
  ConfigOverride<int> limit(GameConfig::NUMBER_TIME_SHOW_APP_OPEN_ADS, 1);
  AppOpenAdsManager& manager = Loaded();
  PlayMusic();
  manager.AppOpen_ShowAdIfAvailable(false);
  ASSERT_EQ(ads_->Shown().size(), 1u);
  ASSERT_FALSE(AudioManager2::Instance()->IsPlayingBGM());
  ads_->Shown()[0]->failedToShow.Raise(engine::AdError{engine::AdErrorCode::Internal, "gone"});
  Step(2);
  EXPECT_TRUE(AudioManager2::Instance()->IsPlayingBGM());
  ASSERT_TRUE(manager.AppOpen_IsAdAvailable(false)) << "the next one loaded";
  manager.AppOpen_ShowAdIfAvailable(false);
  EXPECT_EQ(manager.ShownCount(), 1);
  EXPECT_TRUE(manager.AppOpen_IsAdAvailable(false)) << "the limit keeps it from the screen";
}

TEST_F(AppOpenAdsManagerTest, BelowThePlayThresholdNothingIsLoadedOrShown) {
  ConfigOverride<int> threshold(GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_OPEN_ADS, 1);
  bool loaded = false;
  AppOpenAdsManager::Instance()->AppOpen_LoadAds([&] { loaded = true; });
  Step(2);
  EXPECT_EQ(AppOpenLoads(), 0);
  EXPECT_FALSE(loaded);
}

}  // namespace
}  // namespace tapline
