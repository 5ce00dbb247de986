// Home's first start and the ads: the consent step before the ad manager, and the app-open ad, shown only
// when it loads while Home is still up and has not begun loading the next scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/fake_ads.h"
#include "engine/services/services.h"
#include "game/ads/app_open_ads_manager.h"
#include "game/core/game_config.h"
#include "game/menus/home/home_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

using testing::ConfigOverride;

// The fake ad service, except that app-open loads wait until the test answers them.
class HeldAppOpenAds : public engine::FakeAds {
 public:
  void Load(engine::AdKind kind, const std::string& unitId, const engine::AdRequest& request,
            LoadCallback done) override {
    if (kind != engine::AdKind::AppOpen) {
      FakeAds::Load(kind, unitId, request, std::move(done));
      return;
    }
    ++appOpenLoads;
    pending_ = std::move(done);
  }
  // Answers the waiting app-open load with an ad; false when none waits.
  bool DeliverAppOpen() {
    if (!pending_) return false;
    auto present = [this](engine::FullScreenAd&) { ++appOpenShown; };
    std::exchange(pending_, nullptr)(std::make_shared<engine::FullScreenAd>(
                                         engine::AdKind::AppOpen, "open", engine::AdResponseInfo{}, present),
                                     std::nullopt);
    return true;
  }

  int appOpenLoads = 0;
  int appOpenShown = 0;

 private:
  LoadCallback pending_;
};

class HomeOpenAdsTest : public testing::SceneSwitchTest {
 protected:
  HomeOpenAdsTest() {
    engine::PlayerPrefs::DeleteAll();
    engine::Services::SetAds(held_);
    ads_ = held_;
    PlayerDataStore::isFirstHomeStart = true;
  }
  ~HomeOpenAdsTest() override { PlayerDataStore::isFirstHomeStart = false; }

  HomeController* OpenHome() {
    Open(SceneController::SCENE_HOME);
    Step();
    return engine::FindObjectOfType<HomeController>();
  }
  void StepUntilPreloaded(HomeController& home) {
    for (int i = 0; i < 120 && !home.IsNextSceneLoading(); ++i) Step();
    ASSERT_TRUE(home.IsNextSceneLoading());
  }

  std::shared_ptr<HeldAppOpenAds> held_ = std::make_shared<HeldAppOpenAds>();
  ConfigOverride<int> openAdsAfter_{GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_OPEN_ADS, 1};
};

TEST_F(HomeOpenAdsTest, AnAdLoadedWhileHomeWaitsForTheSongDataIsShownAndTheMusicPausesForIt) {
  HomeController* home = OpenHome();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(held_->appOpenLoads, 1);
  ASSERT_FALSE(home->IsNextSceneLoading()) << "the song data is still on its way";
  auto music = engine::AudioClip::Create("menu", 1, 8000, std::vector<float>(80000, 0.1f));
  AudioManager2::Instance()->PlayBGMusic(music.get(), false);
  ASSERT_TRUE(AudioManager2::Instance()->IsPlayingBGM());
  ASSERT_TRUE(held_->DeliverAppOpen());
  EXPECT_EQ(held_->appOpenShown, 1);
  EXPECT_EQ(AppOpenAdsManager::Instance()->ShownCount(), 1);
  EXPECT_FALSE(AudioManager2::Instance()->IsPlayingBGM());

  StepUntilPreloaded(*home);
  EXPECT_EQ(held_->appOpenLoads, 1) << "nothing more is asked for while the ad is up";
}

TEST_F(HomeOpenAdsTest, AnAdThatLoadsAfterTheNextSceneBeganLoadingIsKeptButNotShown) {
  HomeController* home = OpenHome();
  ASSERT_NE(home, nullptr);
  StepUntilPreloaded(*home);
  ASSERT_TRUE(held_->DeliverAppOpen());
  EXPECT_EQ(held_->appOpenShown, 0);
  EXPECT_TRUE(AppOpenAdsManager::Instance()->AppOpen_IsAdAvailable(false)) << "left for the next resume";
}

TEST_F(HomeOpenAdsTest, BelowThePlayThresholdAndOnALaterVisitNoAdIsAskedFor) {
  ConfigOverride<int> later(GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_OPEN_ADS, 2);
  HomeController* home = OpenHome();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(PlayerDataStore::GetGamesPlayed(), 1);
  EXPECT_EQ(held_->appOpenLoads, 0);

  engine::PlayerPrefs::SetInt("number_time_play_game", 5);
  home = OpenHome();
  StepUntilPreloaded(*home);
  EXPECT_EQ(held_->appOpenLoads, 0) << "only the first Home start of a run asks";
}

// The ad manager starts (and initialises the ad SDK) after the consent answer, or at once without GDPR.
TEST_F(HomeOpenAdsTest, WithGdprTheAdManagerStartsOnceTheConsentInformationIsAnswered) {
  ConfigOverride<float> consent(GameConfig::IS_GDPR_ENABLE, 1);
  OpenHome();  // the start-up reaches the consent step at the end of this frame
  EXPECT_EQ(held_->ConsentRequestCount(), 1);
  EXPECT_EQ(held_->InitializeCount(), 0);
  Step();
  EXPECT_EQ(held_->InitializeCount(), 1);
}

TEST_F(HomeOpenAdsTest, WithoutGdprNoConsentIsAskedAndTheAdManagerStartsAtOnce) {
  OpenHome();
  EXPECT_EQ(held_->ConsentRequestCount(), 0);
  EXPECT_EQ(held_->InitializeCount(), 1);
}

}  // namespace
}  // namespace tapline
