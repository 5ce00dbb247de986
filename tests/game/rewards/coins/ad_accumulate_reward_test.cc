// The ad-accumulate reward: the progress popup a due interstitial waits behind (closed by real taps), the
// completion sequence that grants the next reward of the list, the day's limit and reset, the orientation's
// popup and the hooks the ads call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "game/ads/ads_hooks.h"
#include "game/rewards/coins/ad_accumulate_reward_controller.h"
#include "game/scenes/ads_hooks.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "tests/game/rewards/reward_world.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

using P = PlayerDataStore;

// Runs the ad-accumulate controller in a test world under a fixed clock, then checks the popup,
// the saved counters and the coins. A test stores its counters in PlayerDataStore, picks a list
// with UseList and calls WatchAd, then moves time on with Step or Run. The continuation handed to
// the controller raises done_, so done_ tells whether the waiting interstitial has been let
// through. Counters are saved state and the controller reads them, so they must be set before the
// call under test.
class AdAccumulateRewardTest : public RewardWorldTest {
 protected:
  AdAccumulateRewardTest() {
    // The lambda reads now_ through this at each call, so the clock must be taken back before the
    // fixture dies; the destructor does that.
    GameClock::SetDeviceClock([this] { return now_; });
    // With today stored as the last login, making the controller leaves the counters alone.
    // Without it, a test's counts could be reset to 0 before its first check.
    P::SetLastLoginAdAccumulate(now_.Date());
  }
  ~AdAccumulateRewardTest() override { GameClock::SetDeviceClock(nullptr); }

  // A list of coin rewards of 100, 200, ... with their own icons and descriptions.
  void UseList(int length) {
    // The list holds plain pointers to rewards that rewards_ owns. Replacing the list before
    // clearing rewards_ means no list of this fixture outlives its entries. The controller still
    // points at the old list until the next Controller() call.
    list_ = std::make_unique<ListRewardData>();
    rewards_.clear();
    for (int i = 0; i < length; ++i) {
      auto reward =
          std::make_unique<RewardData>("coins-" + std::to_string(i), RewardType::GET_COIN, 100 * (i + 1));
      reward->description = "entry " + std::to_string(i);
      reward->icon = IconNamed("icon " + std::to_string(i));
      // The pointer is taken before the move below; moving a unique_ptr leaves the object where it
      // is, so the entry stays valid.
      list_->listRewardData.emplace_back(reward.get());
      rewards_.push_back(std::move(reward));
    }
  }
  AdAccumulateRewardController* Controller() {
    AdAccumulateRewardController* controller = AdAccumulateRewardController::Instance();
    // Set again on each call, so a new UseList or a newly made controller gets the current list. A
    // test that never calls UseList leaves the controller's own list in place.
    if (list_) controller->listRewardData = list_.get();
    return controller;
  }
  // Asks for the popup as a due interstitial does; `done_` counts the continuation's runs.
  void WatchAd() {
    Controller()->OnWatchAd([this] { ++done_; });
    Step();
  }
  AdAccumulateRewardPopup* Open() {
    AdAccumulateRewardController* controller = Controller();
    // Looks at both orientations' popups and skips one that was never made or is closed. The popup
    // that shows a granted reward is not among them.
    for (AdAccumulateRewardPopup* popup : {controller->portraitPopup.Get(), controller->landscapePopup.Get()})
      if (popup && popup->IsOpen()) return popup;
    return nullptr;
  }
  ::testing::AssertionResult TapClose() {
    // Success means the tap reached the button, not that the popup closed: during the completion
    // sequence the tap succeeds and the popup stays open. Tests therefore check IsOpen or Open()
    // as well.
    AdAccumulateRewardPopup* popup = Open();
    if (!popup) return ::testing::AssertionFailure() << "no progress popup open";
    return engine::testing::Tap(*world_, *popup->GetGameObject(), "Container/Box/BtnClose");
  }
  static int Ticked(const AdAccumulateRewardPopup& popup) {
    int ticked = 0;
    // A box counts when it is both active and enabled, so a tick left on a hidden box does not
    // raise the number.
    for (const auto& box : popup.checkBoxAnimations)
      if (box->GetGameObject()->ActiveSelf() && box->isEnable) ++ticked;
    return ticked;
  }
  // Hides the base fixture's function of the same name, which is why the tests write
  // RewardWorldTest::Shown() for the reward popup.
  static int Shown(const AdAccumulateRewardPopup& popup) {
    int shown = 0;
    for (const auto& box : popup.checkBoxAnimations)
      if (box->GetGameObject()->ActiveSelf()) ++shown;
    return shown;
  }

  engine::DateTime now_ = engine::DateTime::FromParts(2026, 5, 6, 14, 30).Value();
  std::unique_ptr<ListRewardData> list_;
  std::vector<std::unique_ptr<RewardData>> rewards_;
  int done_ = 0;
  // A cycle of 5 ads and 3 rewards a day; the expected fills, titles and "/3" texts below follow
  // from these two numbers.
  ConfigOverride<int> perReward_{GameConfig::NUM_AD_ACCUMULATE_PER_REWARD, 5};
  ConfigOverride<int> perDay_{GameConfig::NUM_REWARD_OF_AD_ACCUMULATE_PER_DAY, 3};
};

// Fill is count / 5 and the title counts 5 - count, so a count of 4 gives 0.8 and "1 more". The
// entry shown is the number received modulo the list's length: 2 received is entry 2 of three, but
// entry 0 of two, where the list starts over.
TEST_F(AdAccumulateRewardTest, AnOpenCycleShowsItsProgressAndTheRewardToComeAndClosesOnATap) {
  struct Case {
    int count, received, listLength;
    int ticked;
    float fill;
    const char* title;
    const char* description;
  };
  for (const Case& c : std::vector<Case>{
           {4, 0, 3, 4, 0.8f, "Thank for watching ads\nReceive an reward after 1 more ads", "entry 0"},
           {0, 1, 3, 0, 0.0f, "Thank for watching ads\nReceive an reward after 5 more ads", "entry 1"},
           {2, 2, 3, 2, 0.4f, "Thank for watching ads\nReceive an reward after 3 more ads", "entry 2"},
           {2, 2, 2, 2, 0.4f, "Thank for watching ads\nReceive an reward after 3 more ads", "entry 0"},
       }) {
    SCOPED_TRACE(::testing::Message()
                 << "count " << c.count << ", received " << c.received << " of a list of " << c.listLength);
    P::SetAdAccumulateRewardCount(c.count);
    P::SetAdAccumulateRewardsReceived(c.received);
    UseList(c.listLength);
    // The controller keeps its popup for reuse; dropping the reference keeps this case from being
    // handed the popup of the case before.
    Controller()->portraitPopup = nullptr;
    done_ = 0;
    const int coins = P::GetCoins();
    WatchAd();

    AdAccumulateRewardPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(done_, 0) << "the interstitial waits for the close";
    EXPECT_TRUE(Controller()->isShowing);
    EXPECT_EQ(Shown(*popup), 5);
    EXPECT_EQ(Ticked(*popup), c.ticked);
    EXPECT_FLOAT_EQ(popup->progressImg->FillAmount(), c.fill);
    EXPECT_EQ(popup->titleTxt->Text(), c.title);
    EXPECT_EQ(popup->rewardDescriptionTxt->Text(), c.description);
    EXPECT_EQ(popup->numRewardRemainTxt->Text(), "Daily limit reward\n" + std::to_string(c.received) + "/3");

    ASSERT_TRUE(TapClose());
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(done_, 1);
    EXPECT_FALSE(Controller()->isShowing);
    EXPECT_EQ(P::GetCoins(), coins) << "no grant below a full cycle";
    // Showing the popup does not count an ad. Counting is a separate call, CountNumberTimeWatchAd.
    EXPECT_EQ(P::GetAdAccumulateRewardCount(), c.count);
  }
}

TEST_F(AdAccumulateRewardTest, AFullCycleFillsTicksAndGrantsInRealTimeRefusingTheCloseUntilDone) {
  UseList(3);
  P::SetAdAccumulateRewardCount(5);
  const int coins = P::GetCoins();
  // The game's clock is stopped; the sequence runs on real time.
  engine::Time::SetTimeScale(0);
  WatchAd();
  AdAccumulateRewardPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  // A full count of 5 opens at 4 ticks and 0.8, so that the last box can be filled in before the
  // player's eyes.
  EXPECT_EQ(Ticked(*popup), 4);
  EXPECT_FLOAT_EQ(popup->progressImg->FillAmount(), 0.8f);
  EXPECT_EQ(popup->rewardDescriptionTxt->Text(), "entry 0");

  EXPECT_TRUE(TapClose()) << "the close control can be tapped";
  EXPECT_TRUE(popup->IsOpen()) << "but closing is refused while the sequence runs";
  // The checks fall at about 1.25, 1.55 and 1.85 seconds: after the fill but before the grant,
  // after the grant, and after the switch to the fresh cycle. Changing one Run shifts the later
  // ones too.
  Run(1.25);
  EXPECT_FLOAT_EQ(popup->progressImg->FillAmount(), 1.0f);
  EXPECT_EQ(Ticked(*popup), 5);
  EXPECT_EQ(P::GetCoins(), coins) << "the grant waits for the second after the fill";
  EXPECT_TRUE(TapClose());
  EXPECT_TRUE(popup->IsOpen());

  Run(0.3);
  EXPECT_EQ(P::GetCoins(), coins + 100);
  EXPECT_EQ(P::GetAdAccumulateRewardsReceived(), 1);
  EXPECT_EQ(P::GetAdAccumulateRewardCount(), 0);
  ASSERT_NE(RewardWorldTest::Shown(), nullptr) << "the grant shows its reward popup";
  EXPECT_EQ(RewardWorldTest::Shown()->numText->Text(), "x100");
  ASSERT_TRUE(
      engine::testing::Tap(*world_, *RewardWorldTest::Shown()->GetGameObject(), "Shade/Box/BtnClose"));
  // This tap closed the reward popup, not the progress popup, so the interstitial is still
  // waiting.
  EXPECT_EQ(done_, 0);

  Run(0.3);
  EXPECT_EQ(Ticked(*popup), 0);
  EXPECT_FLOAT_EQ(popup->progressImg->FillAmount(), 0.0f);
  EXPECT_EQ(popup->rewardDescriptionTxt->Text(), "entry 1");
  EXPECT_EQ(popup->titleTxt->Text(), "Thank for watching ads\nReceive an reward after 5 more ads");
  EXPECT_EQ(popup->numRewardRemainTxt->Text(), "Daily limit reward\n1/3");
  EXPECT_EQ(done_, 0) << "a fresh cycle stays open";
  ASSERT_TRUE(TapClose());
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_EQ(done_, 1);
  EXPECT_EQ(P::GetCoins(), coins + 100) << "granted once";
}

// Two of three rewards are already received, so this grant takes entry 2, worth 300, and reaches
// the limit. No further cycle can be offered, so the popup closes without a tap and runs the
// continuation itself. The second WatchAd then passes straight through.
TEST_F(AdAccumulateRewardTest, TheDaysLastRewardClosesThePopupByItselfAndTheAdFollows) {
  UseList(3);
  P::SetAdAccumulateRewardCount(5);
  P::SetAdAccumulateRewardsReceived(2);
  const int coins = P::GetCoins();
  WatchAd();
  Run(1.9);
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(done_, 1);
  EXPECT_EQ(P::GetCoins(), coins + 300) << "the third entry";
  EXPECT_EQ(P::GetAdAccumulateRewardsReceived(), 3);

  WatchAd();
  EXPECT_EQ(Open(), nullptr) << "the day's rewards are used up";
  EXPECT_EQ(done_, 2);
}

// The count is a full 5 in each case, so only the day's limit or the empty list can hold the grant
// back. The count must survive, and just the empty list is reported as an error.
TEST_F(AdAccumulateRewardTest, WithNothingToGiveTheAdFollowsAtOnceAndNoPopupIsMade) {
  struct Case {
    const char* name;
    int perDay, received, listLength;
    bool logged;
  };
  for (const Case& c : std::vector<Case>{{"the default of no rewards a day", 0, 0, 3, false},
                                         {"the day's rewards used up", 3, 3, 3, false},
                                         {"an empty list", 3, 0, 0, true}}) {
    SCOPED_TRACE(c.name);
    // Takes the place of the fixture's 3 for this case; 0 means the feature gives nothing.
    ConfigOverride<int> perDay{GameConfig::NUM_REWARD_OF_AD_ACCUMULATE_PER_DAY, c.perDay};
    P::SetAdAccumulateRewardCount(5);
    P::SetAdAccumulateRewardsReceived(c.received);
    UseList(c.listLength);
    const int coins = P::GetCoins();
    done_ = 0;
    engine::LogCapture log;
    WatchAd();
    EXPECT_EQ(done_, 1);
    EXPECT_EQ(Controller()->portraitPopup.Get(), nullptr);
    EXPECT_FALSE(Controller()->isShowing);
    EXPECT_EQ(P::GetCoins(), coins);
    EXPECT_EQ(P::GetAdAccumulateRewardCount(), 5);
    EXPECT_EQ(log.Contains("holds no reward", engine::LogLevel::kError), c.logged);
  }
}

TEST_F(AdAccumulateRewardTest, ShownAdsCountUpToAFullCycleAlsoAfterTheDaysRewards) {
  P::SetAdAccumulateRewardsReceived(3);
  // The sixth ad leaves the count at 5: it stops at a full cycle instead of running past it.
  for (int expected : {1, 2, 3, 4, 5, 5}) {
    Controller()->CountNumberTimeWatchAd();
    EXPECT_EQ(P::GetAdAccumulateRewardCount(), expected);
  }
}

// A stored day before today, or one that cannot be read, resets both counters and is rewritten as
// today at midnight. A later day, as after the device clock is set back, resets nothing and stays
// as stored.
TEST_F(AdAccumulateRewardTest, TheCountersResetWhenTheControllerIsMadeOnALaterDay) {
  struct Case {
    const char* name;
    std::string stored;
    bool reset;
  };
  const std::vector<Case> cases{
      {"nothing stored", "", true},
      {"yesterday", "05/05/2026 00:00", true},
      {"unreadable", "5.5.2026", true},
      {"today", "05/06/2026 00:00", false},
      {"tomorrow", "05/07/2026 00:00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A run of the app on that day: the controller is made anew.
    if (AdAccumulateRewardController* earlier = AdAccumulateRewardController::Instance())
      world_->DestroyImmediate(earlier->GetGameObject());
    // Written as raw text because the empty and unreadable cases are not dates. The three values
    // must be stored after the old controller is gone and before Instance() makes the next, since
    // the check happens as it is made.
    engine::PlayerPrefs::SetString("LastTimeLoginAdAccumulate", c.stored);
    P::SetAdAccumulateRewardCount(4);
    P::SetAdAccumulateRewardsReceived(2);
    AdAccumulateRewardController::Instance();
    EXPECT_EQ(P::GetAdAccumulateRewardCount(), c.reset ? 0 : 4);
    EXPECT_EQ(P::GetAdAccumulateRewardsReceived(), c.reset ? 0 : 2);
    EXPECT_EQ(engine::PlayerPrefs::GetString("LastTimeLoginAdAccumulate"),
              c.reset ? "05/06/2026 00:00" : c.stored);
  }
}

// The orientation is looked at on each request, so turning the screen between two ads switches
// popups. done_ ends at 3, one run for each of the three closes.
TEST_F(AdAccumulateRewardTest, TheScreensOrientationPicksItsPopupMadeOnce) {
  UseList(3);
  engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeRight);
  WatchAd();
  AdAccumulateRewardPopup* landscape = Controller()->landscapePopup.Get();
  ASSERT_NE(landscape, nullptr);
  EXPECT_EQ(Open(), landscape);
  EXPECT_EQ(Controller()->portraitPopup.Get(), nullptr);
  ASSERT_TRUE(TapClose());

  WatchAd();
  EXPECT_EQ(Open(), landscape) << "kept for the next time";
  ASSERT_TRUE(TapClose());
  engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
  WatchAd();
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Open(), Controller()->portraitPopup.Get());
  ASSERT_TRUE(TapClose());
  EXPECT_EQ(done_, 3);
}

TEST_F(AdAccumulateRewardTest, TheAdsReachTheControllerThroughTheirHooks) {
  UseList(3);
  // The hooks bypass this fixture's Controller(), so the call is needed here to make the
  // controller and give it the test's list.
  Controller();
  ConnectAds();
  AdsHooks::CountWatchedAd();
  EXPECT_EQ(P::GetAdAccumulateRewardCount(), 1);
  AdsHooks::AccumulatedAdsStep([this] { ++done_; });
  Step();
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(done_, 0);
  ASSERT_TRUE(TapClose());
  EXPECT_EQ(done_, 1);
}

}  // namespace
}  // namespace tapline::testing
