/*
 * Runs the app-open ad manager against a fake ad service and a clock the tests step by hand. A
 * test gets a loaded ad, asks for a show directly or through a resume, and raises the ad's opened,
 * closed or failed event itself. It then steps the world before it reads the show count, the time
 * stamps and the music. The services, managers and configuration values are shared by the whole
 * process, so the fixture resets the services around each test and holds its configuration changes
 * in scoped overrides.
 */
#include "game/ads/app_open_ads_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"
#include "engine/services/fake_ads.h"
#include "engine/services/services.h"
#include "engine/text/date_time.h"
#include "game/ads/ads_data.h"
#include "game/ads/ads_manager.h"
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
  // The world goes first, while the fake is still registered, so objects being torn down can still
  // reach the ad service.
  ~AppOpenAdsManagerTest() override {
    world_.reset();
    engine::Services::Reset();
  }
  // A manager holding a loaded ad, far from every other full-screen ad.
  AppOpenAdsManager& Loaded() {
    // A million seconds is over eleven days before the clock's zero, so the gap has passed even
    // when the run has only just begun. A stamp of 0 would still lie within a ten-second gap at
    // second 5.
    AppOpenAdsManager& manager = *AppOpenAdsManager::Instance();
    manager.lastTimeShowAppOpenAd = -1000000;
    manager.AppOpen_LoadAds({});
    Step();
    EXPECT_TRUE(manager.AppOpen_IsAdAvailable(false));
    return manager;
  }
  // The fake lists loads of other ad kinds too, so only the app-open ones are added up.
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
  // The audio manager gets only a raw pointer to this clip. The destructor's body drops the world
  // before members are destroyed, so the clip outlives its player.
  std::unique_ptr<engine::AudioClip> music_ =
      engine::AudioClip::Create("menu", 1, 8000, std::vector<float>(80000, 0.1f));
  // With a threshold of 0 no games need to have been played. The last test lays a threshold of 1
  // over it.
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
  // Moving the stamp far back takes the gap out of play, so only the ad already on screen can stop
  // this second show.
  manager.lastTimeShowAppOpenAd = -1000000;
  manager.OnApplicationPause(false);
  EXPECT_EQ(manager.ShownCount(), 1) << "not over the one on screen";
}

// On a clock stepped in whole seconds, a resume shows the ad only once the gap has passed since the latest
// of the four stamps: the two interstitial clocks (stamped together), the rewarded clock, and the app-open
// clock (its own close, or a result panel opening).
TEST_F(AppOpenAdsManagerTest, AResumeWaitsTheGapAfterTheLatestOfTheFourStamps) {
  enum class Stamp { Interstitial, Rewarded, AppOpenClose, ResultPanel };
  struct Case {
    const char* name;
    Stamp stamp;
    double after;  // seconds from the stamp to the resume
    bool shows;
  };
  // The gap is ten seconds and its end is inclusive: 9.9 is refused and exactly 10 is accepted.
  const Case cases[] = {
      {"9.9 s after an interstitial", Stamp::Interstitial, 9.9, false},
      {"10 s after an interstitial", Stamp::Interstitial, 10, true},
      {"9.9 s after a rewarded ad", Stamp::Rewarded, 9.9, false},
      {"10 s after a rewarded ad", Stamp::Rewarded, 10, true},
      {"9 s after an app-open ad", Stamp::AppOpenClose, 9, false},
      {"10 s after an app-open ad", Stamp::AppOpenClose, 10, true},
      {"9.9 s after a result panel", Stamp::ResultPanel, 9.9, false},
      {"25 s after a result panel", Stamp::ResultPanel, 25, true},
  };
  AdsManager& ads = *AdsManager::Instance();
  Step(31, 1.0);  // started, loaded, and past the second interstitial clock's start-up gap
  AppOpenAdsManager& manager = Loaded();
  const auto now = [] { return static_cast<float>(engine::Time::RealtimeSinceStartup()); };
  // A whole second a minute on, every earlier stamp far behind.
  const auto minuteLater = [] {
    // Dropping the fraction keeps stamps on whole seconds, which a float holds exactly, so a
    // resume at stamp plus 10 is not lost to rounding. A clock at 169.9 becomes 169 and then 229.
    double& clock = engine::Time::State().realtimeSinceStartup;
    clock = std::floor(clock) + 60;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    minuteLater();
    ASSERT_TRUE(manager.AppOpen_IsAdAvailable(false));
    // This stands for the cases that write a stamp by hand. The two that close a real ad replace
    // it below, because the steps after the close move the clock on.
    float stamped = now();
    switch (c.stamp) {
      case Stamp::Interstitial: {
        bool shown = false;
        ads.ShowAdsAndLoading(true, [&](bool result) { shown = result; }, {});
        ASSERT_TRUE(shown);
        ads_->Shown().back()->closed.Raise();
        Step(2, 1.0);
        stamped = ads.LastTimeShowAdsFullVideo();
        ASSERT_EQ(ads.LastTimeShowAdsFullVideo2(), stamped);
        break;
      }
      case Stamp::Rewarded:
        ads.lastTimeShowAdsReward = stamped;
        break;
      case Stamp::AppOpenClose:
        manager.AppOpen_ShowAdIfAvailable(false);
        ads_->Shown().back()->closed.Raise();
        Step(2, 1.0);  // the next ad loads
        stamped = manager.lastTimeShowAppOpenAd;
        ASSERT_GT(stamped, 0);
        break;
      case Stamp::ResultPanel:
        manager.lastTimeShowAppOpenAd = stamped;
        break;
    }
    // One step covers just what is left of the wait. With a stamp of 221, a clock at 222 and a
    // wait of 10, it is 9 seconds long.
    Step(1, stamped + c.after - engine::Time::RealtimeSinceStartup());
    const int before = manager.ShownCount();
    manager.OnApplicationPause(false);
    EXPECT_EQ(manager.ShownCount() - before, c.shows ? 1 : 0);
    // An ad that did show must be closed and its successor loaded, or the next case would fail its
    // check for an available ad.
    if (manager.ShownCount() > before) {
      ads_->Shown().back()->closed.Raise();
      Step(2, 1.0);  // the next ad loads
    }
  }

  // However long ago the stamps, never over an interstitial on screen.
  minuteLater();
  ads.ShowAdsAndLoading(true, {}, {});
  ads_->Shown().back()->opened.Raise();
  // A minute is well beyond the gap, so the refusal below can come only from the interstitial on
  // screen. Passing false ignores that interstitial as well as the gap.
  Step(1, 60.0);
  ASSERT_TRUE(ads.IsShowingFullScreenAd());
  EXPECT_FALSE(manager.AppOpen_IsTimeGapPassed(true));
  EXPECT_TRUE(manager.AppOpen_IsTimeGapPassed(false));
}

// The age of the held ad is counted on the UTC clock: 4 hours or more and it is no longer shown.
TEST_F(AppOpenAdsManagerTest, AnAdLoadedFourHoursAgoIsStale) {
  using engine::TimeSpan;
  struct Case {
    const char* name;
    TimeSpan age;
    bool available;
  };
  const Case cases[] = {
      {"just loaded", TimeSpan::FromSeconds(0), true},
      {"a second short of 4 h", TimeSpan::FromHours(4) - TimeSpan::FromSeconds(1), true},
      {"4 h", TimeSpan::FromHours(4), false},
      {"a day", TimeSpan::FromDays(1), false},
  };
  AppOpenAdsManager& manager = Loaded();
  EXPECT_EQ(manager.loadTime.Kind(), engine::DateTimeKind::kUtc);
  EXPECT_LT((engine::DateTime::UtcNow() - manager.loadTime).TotalSeconds(), 60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The load time is moved back instead of the clock forward. The case one second short of four
    // hours leaves that second for the real time that passes before the check.
    manager.loadTime = engine::DateTime::UtcNow() - c.age;
    EXPECT_EQ(manager.AppOpen_IsAdAvailable(false), c.available);
    const int before = manager.ShownCount();
    manager.AppOpen_ShowAdIfAvailable(false);
    EXPECT_EQ(manager.ShownCount() - before, c.available ? 1 : 0);
    if (manager.ShownCount() > before) {
      ads_->Shown().back()->closed.Raise();
      Step(2);
    }
  }
}

TEST_F(AppOpenAdsManagerTest, ACloseStampsTheClockResumesTheMusicAndLoadsTheNextAd) {
  AppOpenAdsManager& manager = Loaded();
  PlayMusic();
  manager.AppOpen_ShowAdIfAvailable(false);
  // The music stops with the call to show, before any opened event has been raised.
  EXPECT_FALSE(AudioManager2::Instance()->IsPlayingBGM());
  ASSERT_EQ(ads_->Shown().size(), 1u);
  ads_->Shown()[0]->closed.Raise();
  Step();
  EXPECT_FALSE(manager.IsShowingAd());
  EXPECT_TRUE(AudioManager2::Instance()->IsPlayingBGM());
  EXPECT_NEAR(manager.lastTimeShowAppOpenAd, engine::Time::RealtimeSinceStartup(), 1);
  // The first load came from the fixture and the second from the close. It takes the next step for
  // that second ad to become available.
  EXPECT_EQ(AppOpenLoads(), 2);
  Step();
  EXPECT_TRUE(manager.AppOpen_IsAdAvailable(false));
  EXPECT_FALSE(manager.AppOpen_IsAdAvailable(true)) << "just closed";
}

TEST_F(AppOpenAdsManagerTest, AnAdThatFailsToShowBringsTheMusicBackAndCountsAgainstTheRunsLimit) {
  // With one show allowed, the failed attempt uses it up: the count stays at 1 on the second call,
  // and the newly loaded ad is kept, not spent.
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

// The unit is the ads data's: the built-in one, or the remote value once it is set.
TEST_F(AppOpenAdsManagerTest, TheAdLoadsTheAdsDatasAppOpenUnit) {
  AdsData::Reset();
  const std::string builtIn = AdsData::Current().admob_app_open_ad_id;
  ASSERT_FALSE(builtIn.empty());
  for (const std::string& remote : {std::string(), std::string("remote/app-open")}) {
    SCOPED_TRACE(remote);
    ConfigOverride<std::string> configured(GameConfig::ADMOB_OPEN_ADS_ID, remote);
    AppOpenAdsManager::Instance()->AppOpen_LoadAds({});
    Step();
    ASSERT_FALSE(ads_->Loads().empty());
    EXPECT_EQ(ads_->Loads().back().unitId, remote.empty() ? builtIn : remote);
  }
  // The ads data is shared by the process, so it is reset again for the tests that follow.
  AdsData::Reset();
}

TEST_F(AppOpenAdsManagerTest, BelowThePlayThresholdNothingIsLoadedOrShown) {
  ConfigOverride<int> threshold(GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_OPEN_ADS, 1);
  bool loaded = false;
  // The callback is not run when the threshold refuses a load, so a caller cannot count on it as a
  // sign that the request is over.
  AppOpenAdsManager::Instance()->AppOpen_LoadAds([&] { loaded = true; });
  Step(2);
  EXPECT_EQ(AppOpenLoads(), 0);
  EXPECT_FALSE(loaded);
}

}  // namespace
}  // namespace tapline
