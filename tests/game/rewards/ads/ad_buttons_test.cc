#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/services/fake_ads.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/ads/ads_manager.h"
#include "game/progression/ad_claims.h"
#include "game/rewards/ads/ads_ui.h"
#include "game/rewards/ads/reward_full_auto_show.h"
#include "game/scenes/scene_widgets.h"
#include "game/storage/player_data_store.h"
#include "game/ui/counters/time_count_down.h"
#include "game/ui/popups/loading/alpha_loading.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

using Events = std::vector<std::string>;

// A screen of the game's content with the ad buttons and the auto-shown panel placed as scene data would
// place them, over the fake network with every load filled.
class AdButtonsTest : public SceneSwitchTest {
 protected:
  AdButtonsTest() {
    ads_->SetFill(true);
    AdsManager::Instance();
    Step(3);
    engine::Canvas* canvas = MakeScreenCanvas("AdScreen", 10);
    engine::Transform* root = canvas->GetGameObject()->GetTransform();
    ui_ = canvas->GetGameObject()->AddComponent<AdsUI>();
    interstitialButton_ = MakeButton("BtnInterstitial", root, {0.1f, 0.6f}, {0.9f, 0.7f}, "Ad");
    rewardedButton_ = MakeButton("BtnRewarded", root, {0.1f, 0.4f}, {0.9f, 0.5f}, "Reward");
    Bind(interstitialButton_, ui_, "ShowAds", true);
    Bind(rewardedButton_, ui_, "ShowRewardAds", false);
    Record(ui_->onShowAds, "show");
    Record(ui_->onCloseAds, "close");
    Record(ui_->onRewardAds, "reward");
    Record(ui_->onFailedAds, "failed");
    Record(ui_->onSkipAds, "skip");

    engine::RectTransform* panel = MakeRect("AutoRewardPanel", root, {0.1f, 0.1f}, {0.9f, 0.3f});
    panel->GetGameObject()->SetActive(false);
    countDown_ = MakeLabel(MakeRect("Count", panel->GetTransform(), {0, 0}, {1, 1}), "", 40)
                     ->GetGameObject()
                     ->AddComponent<TimeCountDown>();
    auto_ = panel->GetGameObject()->AddComponent<RewardFullAutoShow>();
    auto_->txtCountDown = countDown_;
    Record(auto_->onAutoRun, "autoRun");
    Record(auto_->onSkip, "skip");
    Step();
  }
  ~AdButtonsTest() override { engine::Time::SetTimeScale(1); }

  void Record(engine::EventList<>& list, const std::string& name) {
    list.AddListener([this, name] { events_.push_back(name); });
  }
  std::shared_ptr<engine::FullScreenAd> LastShown() const {
    return ads_->Shown().empty() ? nullptr : ads_->Shown().back();
  }
  // The network's answer to the ad on screen.
  enum class Outcome { Watched, Closed, FailedToShow };
  void End(Outcome outcome) {
    const std::shared_ptr<engine::FullScreenAd> ad = LastShown();
    ASSERT_NE(ad, nullptr);
    ad->opened.Raise();
    if (outcome == Outcome::FailedToShow) {
      ad->failedToShow.Raise(engine::AdError{engine::AdErrorCode::Internal, "gone"});
    } else {
      if (outcome == Outcome::Watched) ad->RaiseReward({});
      ad->closed.Raise();
    }
    Step(2);
  }
  // No load fills any more, and each ad held is shown and closed.
  void UseUpEveryAd() {
    ads_->SetFill(false);
    for (int i = 0; i < 4; ++i) {
      const size_t before = ads_->Shown().size();
      AdsManager::Instance()->ShowRewardedAd({}, {}, {}, true, std::nullopt);
      if (ads_->Shown().size() == before) break;
      End(Outcome::Closed);
    }
    Step(60);  // the overlay over them fades
  }
  static bool LoadingUp() { return engine::FindObjectOfType<AlphaLoading>() != nullptr; }
  void ShowPanel() { auto_->GetGameObject()->SetActive(true); }
  bool PanelShown() const { return auto_->GetGameObject()->ActiveSelf(); }

  AdsUI* ui_ = nullptr;
  engine::Button* interstitialButton_ = nullptr;
  engine::Button* rewardedButton_ = nullptr;
  TimeCountDown* countDown_ = nullptr;
  RewardFullAutoShow* auto_ = nullptr;
  Events events_;
};

// Each outcome of a button's ad runs one list; a refusal by the interstitial's rules runs "failed" once and
// never "close".
TEST_F(AdButtonsTest, TheButtonsReportEachOutcomeThroughOneList) {
  struct Case {
    const char* name;
    bool rewarded;  // which button
    std::function<void()> before;
    std::optional<Outcome> outcome;  // none: nothing comes on screen
    Events expected;
  };
  const auto nothing = [] {};
  // Cases run in order: each starts where the one before left the clocks and the held ads.
  const Case cases[] = {
      {"an interstitial watched", false, nothing, Outcome::Closed, {"show", "close"}},
      {"an interstitial refused by the gap right after one", false, nothing, std::nullopt, {"failed"}},
      {"a rewarded ad watched", true, nothing, Outcome::Watched, {"reward"}},
      {"a rewarded ad closed early", true, nothing, Outcome::Closed, {"skip"}},
      {"a rewarded ad that fails to show", true, nothing, Outcome::FailedToShow, {"skip"}},
      {"no rewarded ad at hand", true, [this] { UseUpEveryAd(); }, std::nullopt, {"failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    events_.clear();
    const size_t shownBefore = ads_->Shown().size();
    ASSERT_TRUE(
        engine::testing::Tap(*world_, (c.rewarded ? rewardedButton_ : interstitialButton_)->GetGameObject()));
    EXPECT_EQ(ads_->Shown().size() - shownBefore, c.outcome ? 1u : 0u);
    if (c.outcome) End(*c.outcome);
    Step(120);  // nothing more comes
    EXPECT_EQ(events_, c.expected);
  }
}

// Shown with a rewarded interstitial ready, the panel counts 3, 2, 1 on real time, even with the game
// stopped, then hides and shows the ad; its outcome runs one list and ends the loading overlay.
TEST_F(AdButtonsTest, ThePanelStartsTheAdAfterThreeSecondsOfRealTime) {
  struct Case {
    const char* name;
    float timeScale;
    Outcome outcome;
    Events expected;
  };
  const Case cases[] = {
      {"watched", 1, Outcome::Watched, {"autoRun"}},
      {"watched with the game stopped", 0, Outcome::Watched, {"autoRun"}},
      {"closed early", 1, Outcome::Closed, {"skip"}},
      {"failed to show", 1, Outcome::FailedToShow, {"skip"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(AdsManager::Instance()->IsRewardedInterstitialAdReady());
    events_.clear();
    engine::Time::SetTimeScale(c.timeScale);
    const size_t shownBefore = ads_->Shown().size();
    ShowPanel();
    Step();
    EXPECT_EQ(countDown_->GetComponent<engine::UiText>()->Text(), "3");
    Step(60 * 2);
    EXPECT_EQ(countDown_->GetComponent<engine::UiText>()->Text(), "1");
    Step(58);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(ads_->Shown().size(), shownBefore) << "not before the 3 s";
    ASSERT_TRUE(StepUntil([&] { return ads_->Shown().size() > shownBefore; }, 1.2f));
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(events_.empty());

    engine::Time::SetTimeScale(1);
    AlphaLoading::Instance()->StartLoading(0.5f);  // the overlay over the ad
    End(c.outcome);
    EXPECT_EQ(events_, c.expected);
    Step(60);
    EXPECT_FALSE(LoadingUp());
    Step(3);  // the next one loads
  }
}

// With no rewarded interstitial ready the panel gives up in the frame it opens and never shows an ad; its
// countdown stops there.
TEST_F(AdButtonsTest, ThePanelWithNoAdReadyGivesUpAtOnce) {
  UseUpEveryAd();
  ASSERT_FALSE(AdsManager::Instance()->IsRewardedInterstitialAdReady());
  events_.clear();
  const size_t shownBefore = ads_->Shown().size();
  ShowPanel();
  EXPECT_EQ(events_, Events{"skip"});
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(countDown_->IsRunning());
  Step(60 * 5);
  EXPECT_EQ(ads_->Shown().size(), shownBefore);
  EXPECT_EQ(events_, Events{"skip"});
}

// With a claim set, each ad pays it once before its list runs, also when the screen has gone by the time
// the reward comes; a skipped ad pays nothing.
TEST_F(AdButtonsTest, AClaimIsPaidOnceBeforeTheListAndOutlivesTheScreen) {
  const RewardClaim coins = AdClaims::Coins(40);
  for (auto* kind : {&ui_->rewardKind, &auto_->rewardKind}) *kind = coins.name;
  for (auto* argument : {&ui_->rewardArgument, &auto_->rewardArgument}) *argument = coins.argument;
  std::vector<int> coinsAtList;
  for (engine::EventList<>* list : {&ui_->onRewardAds, &auto_->onAutoRun})
    list->AddListener([&coinsAtList] { coinsAtList.push_back(PlayerDataStore::GetCoins()); });
  struct Case {
    const char* name;
    bool panel;  // else the button
    Outcome outcome;
    bool screenGone;
    int paid;
  };
  // The screen goes in the last case only: the ones before use it.
  const Case cases[] = {
      {"the button's ad watched", false, Outcome::Watched, false, 40},
      {"the button's ad closed early", false, Outcome::Closed, false, 0},
      {"the panel's ad watched", true, Outcome::Watched, false, 40},
      {"the panel's ad failed", true, Outcome::FailedToShow, false, 0},
      {"the button's ad watched after its screen went", false, Outcome::Watched, true, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(AdsManager::Instance()->IsRewardedInterstitialAdReady());
    coinsAtList.clear();
    const int before = PlayerDataStore::GetCoins();
    if (c.panel) {
      ShowPanel();
      ASSERT_TRUE(StepUntil([this] { return !PanelShown(); }, RewardFullAutoShow::kSeconds + 1.5f));
    } else {
      ASSERT_TRUE(engine::testing::Tap(*world_, rewardedButton_->GetGameObject()));
    }
    if (c.screenGone) {
      engine::Destroy(ui_->GetGameObject());
      Step();
    }
    End(c.outcome);
    Step(120);
    EXPECT_EQ(PlayerDataStore::GetCoins(), before + c.paid);
    const std::vector<int> listed =
        c.paid && !c.screenGone ? std::vector<int>{before + c.paid} : std::vector<int>{};
    EXPECT_EQ(coinsAtList, listed) << "the list runs once, after the grant";
  }
}

}  // namespace
}  // namespace tapline::testing
