/*
 * Exercises ad loading, showing, rewards and banners against two providers: one that plays an ad
 * out by itself on a timed panel, and one whose show events the test raises by hand. Load answers
 * and ad events are queued and reach their listeners in a later Step, so the tests often check
 * that nothing has arrived, step, and then compare. Ad events land as words in one list on the
 * fixture, which makes their order part of the comparison. The panel, the screen size and the
 * banner hook are static state, shared by the ads and banners of a test and not owned by a
 * provider.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/services/ad_panel.h"
#include "engine/services/fake_ads.h"
#include "engine/services/simulated_ads.h"
#include "tests/engine/services/services_fixture.h"

namespace engine {
namespace {

// Loads an ad and steps until the answer came.
struct LoadOutcome {
  // Kept apart from `ad` and `error` so that a load still waiting, where both are empty too, can
  // be told from one that was answered.
  bool answered = false;
  std::shared_ptr<FullScreenAd> ad;
  std::optional<AdError> error;
};

// Holds the event list that the handlers below write to. They capture the fixture itself, so one
// list can gather the events of several ads, and a test that moves on to another ad clears it
// first.
class ServicesAdsTest : public testing::ServicesTest {
 protected:
  void TearDown() override { Screen::Reset(); }

  // Asks for an ad; the outcome fills in when the answer comes.
  std::shared_ptr<LoadOutcome> Request(AdsSdk& sdk, AdKind kind) {
    // Shared between the caller and the callback, because the answer comes after this method has
    // returned. Capturing the pointer by value keeps the outcome alive even if the test has
    // dropped its own copy by then.
    auto outcome = std::make_shared<LoadOutcome>();
    sdk.Load(kind, "unit-" + std::string(AdKindName(kind)), {},
             [outcome](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
               outcome->answered = true;
               outcome->ad = std::move(ad);
               outcome->error = std::move(error);
             });
    EXPECT_FALSE(outcome->answered) << "a load never answers inside the call";
    return outcome;
  }
  // Requests and runs a single frame, which is enough for a provider with no load latency. With a
  // latency the copy returned would still have `answered` false and would not change later, so
  // such tests use Request and step themselves.
  LoadOutcome Load(AdsSdk& sdk, AdKind kind) {
    std::shared_ptr<LoadOutcome> outcome = Request(sdk, kind);
    Step();
    return *outcome;
  }

  // Records every event of an ad as a word, in delivery order.
  void Watch(FullScreenAd& ad) {
    // The words carry no timestamps or ad identity: a test that watches two ads on one list has to
    // clear it in between or it can't tell whose event came in.
    ad.opened.Add([this] { events_.push_back("opened"); });
    ad.impression.Add([this] { events_.push_back("impression"); });
    ad.closed.Add([this] { events_.push_back("closed"); });
    // The error code goes in as its number, so a test builds the expected word with the same cast,
    // as in "failed:" followed by the value of NotReady.
    ad.failedToShow.Add(
        [this](AdError e) { events_.push_back("failed:" + std::to_string(static_cast<int>(e.code))); });
    ad.paid.Add([this](AdValue v) { events_.push_back("paid:" + v.currencyCode); });
  }
  // Rewards don't come through Watch: the handler is handed to Show and writes to the same list,
  // so a reward's place relative to "closed" can be compared. Just the type is recorded, not the
  // amount.
  FullScreenAd::RewardHandler RecordReward() {
    return [this](const AdReward& r) { events_.push_back("reward:" + r.type); };
  }

  std::vector<std::string> events_;
};

TEST_F(ServicesAdsTest, SimulatedFillFollowsTheRateAndTheSeed) {
  // Rates of 1 and 0 take chance out of the test: one provider has to fill and the other has to
  // refuse, whatever the seed. Zero latency lets the answer arrive in the one frame that Load
  // steps.
  SimulatedAds always({.fillRate = 1, .loadSeconds = 0});
  SimulatedAds never({.fillRate = 0, .loadSeconds = 0});
  LoadOutcome filled = Load(always, AdKind::Interstitial);
  ASSERT_TRUE(filled.answered);
  // ASSERT and not EXPECT, since the lines below dereference the ad.
  ASSERT_TRUE(filled.ad);
  EXPECT_FALSE(filled.error);
  EXPECT_TRUE(filled.ad->CanShowAd());
  EXPECT_EQ(filled.ad->UnitId(), "unit-Interstitial");
  EXPECT_FALSE(filled.ad->ResponseInfo().responseId.empty());

  // An unfilled load is still answered, with an empty ad and a NoFill error, so a caller never has
  // to guess from silence.
  LoadOutcome empty = Load(never, AdKind::Rewarded);
  ASSERT_TRUE(empty.answered);
  EXPECT_FALSE(empty.ad);
  ASSERT_TRUE(empty.error);
  EXPECT_EQ(empty.error->code, AdErrorCode::NoFill);

  // The same seed replays the same fills; at half a rate both outcomes occur.
  auto fills = [&](uint32_t seed) {
    SimulatedAds sdk({.fillRate = 0.5f, .seed = seed, .loadSeconds = 0});
    std::vector<bool> out;
    for (int i = 0; i < 16; ++i) out.push_back(Load(sdk, AdKind::Interstitial).ad != nullptr);
    return out;
  };
  const std::vector<bool> first = fills(7);
  EXPECT_EQ(first, fills(7));
  // Guards the comparison above: a provider that filled all 16 loads, or none, would also repeat
  // itself perfectly.
  EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
  EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

TEST_F(ServicesAdsTest, SimulatedLoadTakesItsLatencyAndBannersAreRefusedAsFullScreen) {
  // At 60 frames a second, 0.25 s is 15 frames. The first 10 frames reach about 0.17 s and must
  // not answer; 20 frames reach about 0.33 s and must.
  SimulatedAds sdk({.loadSeconds = 0.25});
  std::shared_ptr<LoadOutcome> slow = Request(sdk, AdKind::AppOpen);
  Step(10);
  EXPECT_FALSE(slow->answered);
  Step(10);
  EXPECT_TRUE(slow->answered);
  // Banners have their own view type, so asking for one as a full-screen ad is refused. The
  // refusal comes after one frame, without waiting out the 0.25 s latency.
  std::shared_ptr<LoadOutcome> banner = Request(sdk, AdKind::Banner);
  Step();
  ASSERT_TRUE(banner->answered);
  EXPECT_EQ(banner->error->code, AdErrorCode::InvalidRequest);
}

TEST_F(ServicesAdsTest, SimulatedRewardedShowOpensThePanelAndClosingRewardsBeforeClose) {
  // With no watch time there is no countdown to run out, so a close at any moment earns the
  // reward. With a close time of 0 the panel waits for the Close call below.
  SimulatedAds sdk({.loadSeconds = 0, .watchSeconds = 0, .closeSeconds = 0});
  std::shared_ptr<FullScreenAd> ad = Load(sdk, AdKind::Rewarded).ad;
  ASSERT_TRUE(ad);
  Watch(*ad);
  ad->Show(RecordReward());
  // Checked before any frame has run: the ad is used up by the Show call itself, not by its later
  // events. The panel is likewise up at once, while the events are still queued.
  EXPECT_FALSE(ad->CanShowAd()) << "an ad shows once";
  EXPECT_TRUE(AdPanel::State().visible);
  EXPECT_EQ(AdPanel::State().kind, AdKind::Rewarded);
  EXPECT_TRUE(events_.empty());
  Step(30);
  EXPECT_EQ(events_, (std::vector<std::string>{"opened", "impression", "paid:USD"}))
      << "with no close time the panel stays until closed";
  AdPanel::Close();
  EXPECT_FALSE(AdPanel::State().visible);
  // Close takes the panel down at once, but the reward and the close event need one more frame.
  // The reward is delivered first, so a game that resumes on "closed" already has it.
  Step();
  EXPECT_EQ(events_,
            (std::vector<std::string>{"opened", "impression", "paid:USD", "reward:reward", "closed"}));
}

TEST_F(ServicesAdsTest, SimulatedInterstitialClosesItselfWithoutReward) {
  // The panel closes itself after 0.5 s, which is 30 frames: at 20 it is still up, at 40 it is
  // gone.
  SimulatedAds sdk({.loadSeconds = 0, .closeSeconds = 0.5});
  std::shared_ptr<FullScreenAd> ad = Load(sdk, AdKind::Interstitial).ad;
  ASSERT_TRUE(ad);
  Watch(*ad);
  // A reward handler is passed although the kind has no reward, so that the list would show a
  // "reward:" word if the handler were called by mistake.
  ad->Show(RecordReward());
  Step(20);
  EXPECT_TRUE(AdPanel::State().visible);
  Step(20);
  EXPECT_FALSE(AdPanel::State().visible);
  Step();
  EXPECT_EQ(events_, (std::vector<std::string>{"opened", "impression", "paid:USD", "closed"}));
}

// A rewarded kind pays only once its watch countdown has run out: an earlier close, by the player or by
// the panel's own close time, is a skip. Other kinds never count down.
TEST_F(ServicesAdsTest, SimulatedRewardedPaysOnlyAfterItsWatchCountdown) {
  // One way for a rewarded panel to end, with the events it must leave. The two times are measured
  // from the moment the ad is shown and exclude each other: `playerCloseAfter` is read just where
  // `closeSeconds` is 0.
  struct Case {
    const char* name;
    AdKind kind;
    double closeSeconds;  // 0: the player closes it after `playerCloseAfter`
    double playerCloseAfter;
    std::vector<std::string> events;
  };
  const std::vector<std::string> shown{"opened", "impression", "paid:USD"};
  // Appends the ending to a copy of the three opening events, so each case spells out just what
  // differs: a plain "closed" for a skip, or the reward and then "closed".
  auto with = [&](std::vector<std::string> tail) {
    std::vector<std::string> all = shown;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  const Case cases[] = {
      {"closed early", AdKind::Rewarded, 0, 0.5, with({"closed"})},
      {"closed just after the countdown", AdKind::Rewarded, 0, 1.05, with({"reward:reward", "closed"})},
      {"closed by itself before the end", AdKind::RewardedInterstitial, 0.5, 0, with({"closed"})},
      {"closed by itself after the end", AdKind::RewardedInterstitial, 1.5, 0,
       with({"reward:reward", "closed"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    // The countdown is 1 s in each case. Closing at 0.5 s falls short of it and pays nothing,
    // while 1.05 s and 1.5 s lie past it and pay.
    SimulatedAds sdk({.loadSeconds = 0, .watchSeconds = 1, .closeSeconds = c.closeSeconds});
    std::shared_ptr<FullScreenAd> ad = Load(sdk, c.kind).ad;
    ASSERT_TRUE(ad);
    Watch(*ad);
    ad->Show(RecordReward());
    EXPECT_DOUBLE_EQ(AdPanel::RemainingWatchSeconds(), 1);
    // Half a second for each case, leaving 0.5 s of the countdown. The tolerance allows for the
    // rounding of 30 summed frame lengths.
    Step(30);
    EXPECT_NEAR(AdPanel::RemainingWatchSeconds(), 0.5, 1e-9);
    if (c.closeSeconds > 0) {
      // Two more seconds, 2.5 s in all, so both self-closing cases (0.5 s and 1.5 s) have closed
      // and had their events delivered.
      Step(120);
    } else {
      // Turns the rest of the wait into frames, adding 0.5 to round to the nearest. A close at 0.5
      // s needs 0 more frames; at 1.05 s it is 0.55 * 60 + 0.5 = 33.5, cut to 33, which makes 63
      // frames or 1.05 s in all.
      Step(static_cast<int>((c.playerCloseAfter - 0.5) * 60 + 0.5));
      // Makes sure the panel did not close by itself, or the Close call below would prove nothing
      // about the player's choice.
      ASSERT_TRUE(AdPanel::State().visible);
      AdPanel::Close();
      Step();
    }
    EXPECT_FALSE(AdPanel::State().visible);
    EXPECT_EQ(AdPanel::RemainingWatchSeconds(), 0);
    EXPECT_EQ(events_, c.events);
  }
  SimulatedAds sdk({.loadSeconds = 0, .watchSeconds = 1});
  std::shared_ptr<FullScreenAd> interstitial = Load(sdk, AdKind::Interstitial).ad;
  ASSERT_TRUE(interstitial);
  interstitial->Show();
  EXPECT_EQ(AdPanel::RemainingWatchSeconds(), 0) << "an interstitial has no countdown";
  // The interstitial is still on the shared panel, so it is cleared here and not carried on as an
  // open ad.
  AdPanel::Reset();
}

TEST_F(ServicesAdsTest, APanelOpenedOnAnyFrameStartsItsCountdownAtTheWatchTime) {
  // Real time sums frame lengths, and at many sums adding the countdown and taking the time back off
  // does not give the countdown again.
  SimulatedAds sdk({.loadSeconds = 0, .watchSeconds = 2});
  // Load steps one frame, so each round opens the panel at a new point in time, about 6.7 s of
  // them in all. One opening would most likely hit a time where the rounding happens to come out
  // even.
  for (int frame = 0; frame < 400; ++frame) {
    std::shared_ptr<FullScreenAd> ad = Load(sdk, AdKind::Rewarded).ad;
    ASSERT_TRUE(ad);
    ad->Show(RecordReward());
    // Compared without a tolerance on purpose: a remainder even one rounding step above 2 would
    // show as 3 on a display that rounds seconds up.
    ASSERT_LE(AdPanel::RemainingWatchSeconds(), 2) << "opened at " << Time::RealtimeSinceStartup() << " s";
    // Frees the panel for the next round. An ad shown while another holds the panel fails with
    // AlreadyShowing.
    AdPanel::Reset();
  }
}

// The two failure modes a desktop run can be started in.
TEST_F(ServicesAdsTest, SimulatedModesFailTheShowOrNeverAnswer) {
  // This mode still fills the load; the failure comes at Show, as a single event. The panel stays
  // closed, and neither "opened" nor a reward may appear.
  SimulatedAds failing({.loadSeconds = 0, .mode = SimulatedAdsMode::FailToShow});
  std::shared_ptr<FullScreenAd> ad = Load(failing, AdKind::Rewarded).ad;
  ASSERT_TRUE(ad);
  Watch(*ad);
  ad->Show(RecordReward());
  Step();
  EXPECT_FALSE(AdPanel::State().visible);
  EXPECT_EQ(events_,
            (std::vector<std::string>{"failed:" + std::to_string(static_cast<int>(AdErrorCode::Internal))}));

  // The latency is 0, so the silence checked below can't be a slow load. 60 * 30 frames cover half
  // a minute, for a full-screen ad and a banner alike.
  SimulatedAds silent({.loadSeconds = 0, .mode = SimulatedAdsMode::NoAnswer});
  std::shared_ptr<LoadOutcome> load = Request(silent, AdKind::Interstitial);
  std::shared_ptr<BannerView> banner = silent.CreateBanner("unit-banner", {}, BannerPosition::Bottom);
  bool bannerAnswered = false;
  banner->loaded.Add([&] { bannerAnswered = true; });
  banner->loadFailed.Add([&](AdError) { bannerAnswered = true; });
  banner->LoadAd({});
  Step(60 * 30);
  EXPECT_FALSE(load->answered);
  EXPECT_FALSE(bannerAnswered);
}

// The desktop's --ads option: the keys given, the defaults for the rest, and a clear error for the rest.
TEST(SimulatedAdsOptionsTest, ParsesTheGivenKeysAndRefusesAnythingElse) {
  const Result<SimulatedAdsOptions> all =
      ParseSimulatedAdsOptions("seed=7,fill=0.25,load=1.5,watch=3,mode=fail-to-show");
  ASSERT_TRUE(all) << all.ErrorMessage();
  EXPECT_EQ(all.Value().seed, 7u);
  EXPECT_FLOAT_EQ(all.Value().fillRate, 0.25f);
  EXPECT_DOUBLE_EQ(all.Value().loadSeconds, 1.5);
  EXPECT_DOUBLE_EQ(all.Value().watchSeconds, 3);
  // `close` is not among the keys given: the value follows from the watch time, 3 + 1 = 4, so that
  // the panel does not close before the reward is earned.
  EXPECT_DOUBLE_EQ(all.Value().closeSeconds, 4) << "the panel closes itself a second after the watch";
  EXPECT_EQ(all.Value().mode, SimulatedAdsMode::FailToShow);

  const Result<SimulatedAdsOptions> some = ParseSimulatedAdsOptions("mode=no-answer");
  ASSERT_TRUE(some);
  EXPECT_EQ(some.Value().mode, SimulatedAdsMode::NoAnswer);
  // Compared with a default-built options object and not with literals, so a changed default needs
  // no change here.
  EXPECT_FLOAT_EQ(some.Value().fillRate, SimulatedAdsOptions{}.fillRate);
  EXPECT_DOUBLE_EQ(some.Value().watchSeconds, SimulatedAdsOptions{}.watchSeconds);

  // Covers values out of range, text that isn't a number, an empty value, unknown modes and keys,
  // a key without "=", and empty entries between or after commas. The seed 4294967296 is 2^32, one
  // more than a 32-bit seed can hold, and has to be refused, not wrapped to 0.
  for (const char* bad :
       {"fill=1.5", "fill=-0.1", "fill=nan", "seed=-1", "seed=4294967296", "seed=1.5", "load=-1", "watch=1e9",
        "watch=", "mode=loud", "colour=red", "fill", "seed=1,,fill=1", "seed=1,"}) {
    SCOPED_TRACE(bad);
    const Result<SimulatedAdsOptions> parsed = ParseSimulatedAdsOptions(bad);
    EXPECT_FALSE(parsed);
    // The message is read just for a failed parse, so an entry accepted by mistake is reported and
    // the loop goes on to the next.
    if (!parsed) {
      EXPECT_NE(parsed.ErrorMessage().find("ads option"), std::string::npos);
    }
  }
}

TEST_F(ServicesAdsTest, ShowingWhatCannotBeShownFails) {
  // With a close time of 0 the first ad keeps the panel until something closes it, which the
  // second half of the test relies on.
  SimulatedAds sdk({.loadSeconds = 0, .closeSeconds = 0});
  std::shared_ptr<FullScreenAd> first = Load(sdk, AdKind::Interstitial).ad;
  std::shared_ptr<FullScreenAd> second = Load(sdk, AdKind::Interstitial).ad;
  ASSERT_TRUE(first && second);
  Watch(*first);
  // The second call does not disturb the first: the ad's normal events come through, followed by
  // one NotReady failure.
  first->Show();
  first->Show();  // already shown
  Step();
  EXPECT_EQ(events_,
            (std::vector<std::string>{"opened", "impression", "paid:USD",
                                      "failed:" + std::to_string(static_cast<int>(AdErrorCode::NotReady))}));
  events_.clear();
  Watch(*second);
  // This ad is loaded and unused, so its failure comes from the occupied panel and carries a
  // different code from that of an ad already shown.
  second->Show();  // the panel is taken
  Step();
  EXPECT_EQ(
      events_,
      (std::vector<std::string>{"failed:" + std::to_string(static_cast<int>(AdErrorCode::AlreadyShowing))}));
}

TEST_F(ServicesAdsTest, FakeLetsTheTestOrderRewardAndClose) {
  // Runs both orders, since a game has to cope with a reward that arrives after the close as well
  // as before it. The fake imposes no order of its own: delivery follows the order of the raises.
  for (const bool rewardFirst : {true, false}) {
    SCOPED_TRACE(rewardFirst ? "reward before close" : "reward after close");
    events_.clear();
    FakeAds sdk;
    std::shared_ptr<FullScreenAd> ad = Load(sdk, AdKind::RewardedInterstitial).ad;
    ASSERT_TRUE(ad);
    Watch(*ad);
    ad->Show(RecordReward());
    // The fake records the show and raises nothing by itself, so the events in the list come from
    // the raises below.
    ASSERT_EQ(sdk.Shown().size(), 1u);
    if (rewardFirst) ad->RaiseReward({"coins", 5});
    ad->closed.Raise();
    if (!rewardFirst) ad->RaiseReward({"coins", 5});
    // The raises are queued even though the test makes them directly, so a listener never runs
    // inside the call that raised the event.
    EXPECT_TRUE(events_.empty());
    Step();
    const std::vector<std::string> expected = rewardFirst
                                                  ? std::vector<std::string>{"reward:coins", "closed"}
                                                  : std::vector<std::string>{"closed", "reward:coins"};
    EXPECT_EQ(events_, expected);
  }
}

TEST_F(ServicesAdsTest, FakeReadinessFillAndDestroy) {
  FakeAds sdk;
  int initialized = 0;
  sdk.Initialize([&] { ++initialized; });
  EXPECT_EQ(initialized, 0);
  Step();
  EXPECT_EQ(initialized, 1);

  sdk.SetFill(false);
  // A refused load is answered with an error, which is why it can be dereferenced here.
  EXPECT_EQ(Load(sdk, AdKind::AppOpen).error->code, AdErrorCode::NoFill);
  sdk.SetFill(true);
  std::shared_ptr<FullScreenAd> ad = Load(sdk, AdKind::Interstitial).ad;
  ASSERT_TRUE(ad);
  Watch(*ad);
  // Makes the fake refuse the show as not ready. Such a show does not use the ad up: it isn't
  // listed in Shown(), and the same ad is shown further down once it is ready again.
  ad->SetReady(false);
  ad->Show();
  Step();
  EXPECT_EQ(events_,
            (std::vector<std::string>{"failed:" + std::to_string(static_cast<int>(AdErrorCode::NotReady))}));
  EXPECT_TRUE(sdk.Shown().empty());
  ad->SetReady(true);
  ad->RaiseReward({"coins", 1});  // not a rewarded kind: ignored
  ad->Show();
  ad->opened.Raise();
  // Destroy comes between the raise and the frame that would deliver it, so "opened" is dropped.
  // The one event left in the list is the NotReady failure from before.
  ad->Destroy();
  EXPECT_FALSE(ad->CanShowAd());
  Step();
  EXPECT_EQ(events_.size(), 1u) << "nothing raised before Destroy is delivered after it";
  // Counts requests, not fills: the app-open load that got no fill is one of the two.
  EXPECT_EQ(sdk.Loads().size(), 2u);
}

TEST_F(ServicesAdsTest, BannerLoadsWithExtrasAndReportsItsSize) {
  // The adaptive size depends on the screen, so it is fixed here, and TearDown resets it.
  Screen::SetResolution(720, 1280);
  const BannerSize portrait = BannerSize::AdaptiveFullWidth(ScreenOrientation::Portrait);
  EXPECT_EQ(portrait, (BannerSize{720, 113}));
  // For landscape the longer side becomes the width, so 1280 x 720 is used. The height limit is 15
  // % of 720 = 108. In portrait the limit would be 15 % of 1280 = 192, and the 113 stays below it.
  const BannerSize landscape = BannerSize::AdaptiveFullWidth(ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(landscape, (BannerSize{1280, 108})) << "capped at 15 % of the landscape height";

  FakeAds sdk;
  std::shared_ptr<BannerView> banner = sdk.CreateBanner("banner-unit", portrait, BannerPosition::Bottom);
  EXPECT_EQ(banner->WidthInPixels(), 720);
  EXPECT_EQ(banner->HeightInPixels(), 113);
  std::vector<std::string> seen;
  banner->loaded.Add([&] { seen.push_back("loaded"); });
  banner->loadFailed.Add([&](AdError) { seen.push_back("failed"); });
  banner->LoadAd({.extras = {{"collapsible", "bottom"}}});
  // The fake logs the request during the call, extras included, while the answer to it waits for
  // the next frame.
  ASSERT_EQ(sdk.Loads().size(), 1u);
  EXPECT_EQ(sdk.Loads()[0].kind, AdKind::Banner);
  EXPECT_EQ(sdk.Loads()[0].request.extras.at("collapsible"), "bottom");
  EXPECT_TRUE(seen.empty());
  Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded"}));
  EXPECT_TRUE(banner->IsVisible());
  banner->Hide();
  EXPECT_FALSE(banner->IsVisible());
  banner->Show();
  EXPECT_TRUE(banner->IsVisible());

  // A failed reload reaches the same listeners as the first load, and adds one "failed" without a
  // second "loaded".
  sdk.SetFill(false);
  banner->LoadAd({});
  Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "failed"}));
  banner->Destroy();
  EXPECT_FALSE(banner->IsVisible());
}

// The banner the overlay draws at a position is the visible one shown last; a tap on it is a click only
// while it is visible, and the overlay's hook runs each time a banner comes into view.
TEST_F(ServicesAdsTest, TheVisibleBannerIsTheOneShownLastAndOnlyItTakesClicks) {
  FakeAds sdk;
  int shownHook = 0;
  // The hook is static and captures a local counter by reference, so it has to be cleared before
  // this test returns.
  BannerView::onShown = [&] { ++shownHook; };
  std::shared_ptr<BannerView> first = sdk.CreateBanner("first", {}, BannerPosition::Bottom);
  std::shared_ptr<BannerView> second = sdk.CreateBanner("second", {}, BannerPosition::Bottom);
  std::shared_ptr<BannerView> top = sdk.CreateBanner("top", {}, BannerPosition::Top);
  EXPECT_EQ(BannerView::Visible(BannerPosition::Bottom), nullptr) << "nothing loaded yet";
  int clicks = 0;
  for (const auto& banner : {first, second}) banner->clicked.Add([&] { ++clicks; });

  first->LoadAd({});
  // Hidden before its load, so the load must not bring it into view: it neither runs the hook nor
  // takes the position from the first banner.
  second->Hide();
  second->LoadAd({});
  top->LoadAd({});
  EXPECT_EQ(shownHook, 2) << "the first and the top banner came into view";
  EXPECT_EQ(BannerView::Visible(BannerPosition::Bottom), first) << "the second loaded hidden";
  EXPECT_EQ(BannerView::Visible(BannerPosition::Top), top);

  second->Show();
  // Showing a visible banner changes nothing: the hook count goes from 2 to 3 for the second
  // banner alone, and the second stays in front.
  first->Show();  // already visible: keeps its place behind the second
  EXPECT_EQ(shownHook, 3);
  EXPECT_EQ(BannerView::Visible(BannerPosition::Bottom), second);
  // Hiding the front banner uncovers the one behind it, with no new Show call.
  second->Hide();
  EXPECT_EQ(BannerView::Visible(BannerPosition::Bottom), first);

  struct Case {
    const char* name;
    std::function<void()> before;
    int clicks;
  };
  // The cases run in order on the same banner, each starting from the state the last one left:
  // visible, then hidden, then shown again and destroyed. Showing it first proves that Destroy,
  // not the earlier Hide, stops the click.
  for (const Case& c : {Case{"visible", [] {}, 1}, Case{"hidden", [&] { first->Hide(); }, 0},
                        Case{"destroyed",
                             [&] {
                               first->Show();
                               first->Destroy();
                             },
                             0}}) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    c.before();
    first->Click();
    Step();
    EXPECT_EQ(clicks, c.clicks);
  }
  EXPECT_EQ(BannerView::Visible(BannerPosition::Bottom), nullptr);
  second->Show();
  EXPECT_EQ(BannerView::Visible(BannerPosition::Bottom), second);
  // The lookup does not keep a banner alive. This was the last owner, so the position becomes
  // empty without a Hide or Destroy.
  second.reset();
  EXPECT_EQ(BannerView::Visible(BannerPosition::Bottom), nullptr) << "a banner no one holds is not drawn";
  BannerView::onShown = nullptr;
}

TEST_F(ServicesAdsTest, SimulatedBannerFillsAfterItsLatency) {
  SimulatedAds sdk({.loadSeconds = 0.1});
  std::shared_ptr<BannerView> banner = sdk.CreateBanner("b", {}, BannerPosition::Bottom);
  bool loaded = false;
  banner->loaded.Add([&] { loaded = true; });
  banner->LoadAd({});
  // 3 frames are 0.05 s, short of the 0.1 s latency; 8 frames are about 0.13 s, past it.
  Step(3);
  EXPECT_FALSE(loaded);
  Step(5);
  EXPECT_TRUE(loaded);
}

TEST_F(ServicesAdsTest, ServicesStartWithTheSimulatedProviderAndTakeAFake) {
  EXPECT_NE(dynamic_cast<SimulatedAds*>(&Services::Ads()), nullptr);
  auto fake = std::make_shared<FakeAds>();
  Services::SetAds(fake);
  EXPECT_EQ(&Services::Ads(), fake.get());
  // A null provider does not leave the game without ads: it brings the simulated one back.
  Services::SetAds(nullptr);
  EXPECT_NE(dynamic_cast<SimulatedAds*>(&Services::Ads()), nullptr);
}

}  // namespace
}  // namespace engine
