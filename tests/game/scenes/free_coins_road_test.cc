// Home's "Get More Coins" as a player meets it, by taps with the strip up, the ads on the desktop's test
// network as the game ships it: the panel counts down and shows its ad by itself, "Watch now" shows one at
// once, "No thanks" shows none; a watched ad pays the coins of the day once, seen on Home's coin row, and
// the day's limit hides the offer. Killed after each commit of the reward in turn, the next start has paid
// it once or not at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/services/ad_panel.h"
#include "engine/ui/ui_text.h"
#include "game/ads/reward_tickets.h"
#include "game/core/game_config.h"
#include "game/rewards/ads/reward_full_auto_show.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "tests/game/ads/reward_ticket_counts.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/killed_child.h"

namespace tapline::testing {
namespace {

constexpr const char* kCoinAdsKey = "NumTimeGetMoreCoinByAdsInDay";

class FreeCoinsRoadTest : public MenuTapTest {
 protected:
  // Home with the strip up and a rewarded ad held by the test network.
  void OpenHome() {
    Open(SceneController::SCENE_HOME);
    Step(3);
    StepUntilOverlayGone();
    SettleFirstBanner();
    ASSERT_NO_FATAL_FAILURE(ReadyRewardedAdOnPanel());
  }
  static engine::GameObject* Panel() {
    RewardFullAutoShow* panel = engine::FindObjectOfType<RewardFullAutoShow>(true);
    return panel ? panel->GetGameObject() : nullptr;
  }
  static bool PanelShown() { return Panel() && Panel()->ActiveInHierarchy(); }
  static std::string Shown(const std::string& name) {
    engine::GameObject* label = engine::GameObject::Find(name);
    return label ? label->GetComponent<engine::UiText>()->Text() : "<none>";
  }
  // The coins Home's row shows.
  static std::string ShownCoins() {
    engine::GameObject* row = engine::GameObject::Find("FreeCoins");
    engine::Transform* text = row ? row->GetTransform()->Find("CoinText") : nullptr;
    return text ? text->GetGameObject()->GetComponent<engine::UiText>()->Text() : "<none>";
  }
  // "Get More Coins" tapped: the panel up, counting from 3.
  void OpenThePanel() {
    ASSERT_TRUE(Tap("BtnFreeCoins"));
    Step();
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Shown("CountDown"), "3");
  }
  // The countdown waited out: the panel gives way to the ad.
  void WaitForTheAd() {
    ASSERT_TRUE(
        StepUntil([] { return engine::AdPanel::State().visible; }, RewardFullAutoShow::kSeconds + 1.5f))
        << "the ad opens after the countdown";
    EXPECT_FALSE(PanelShown());
  }
};

struct Shape {
  const char* name;
  int width, height;
};
constexpr Shape kShapes[] = {{"540x960", 540, 960}, {"1280x720", 1280, 720}};

// Each way out of the panel, at both shapes: what shows and what the coin row says after.
TEST_F(FreeCoinsRoadTest, ThePanelsAdPaysTheDaysCoinsOnceAndNoThanksPaysNothing) {
  enum class Way { WaitedOut, WatchNow, NoThanks };
  struct Case {
    const char* name;
    Way way;
    bool paid;
  };
  const Case cases[] = {{"the countdown waited out", Way::WaitedOut, true},
                        {"Watch now", Way::WatchNow, true},
                        {"No thanks", Way::NoThanks, false}};
  for (const Shape& shape : kShapes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(shape.name) + ", " + c.name);
      UseRatio({shape.name, shape.width, shape.height});
      ASSERT_NO_FATAL_FAILURE(OpenHome());
      const int coins = PlayerDataStore::GetCoins(), adsToday = PlayerDataStore::GetCoinAdsToday();
      EXPECT_EQ(ShownCoins(), std::to_string(coins));
      ASSERT_NO_FATAL_FAILURE(OpenThePanel());
      if (c.way == Way::WaitedOut)
        engine::testing::CaptureFrame(*world_, "free_coins", std::string("panel_") + shape.name);
      if (c.way == Way::NoThanks) {
        ASSERT_TRUE(Tap("BtnNoThanks"));
        Step(RewardFullAutoShow::kSeconds * 60 * 2);
        EXPECT_FALSE(PanelShown());
        EXPECT_FALSE(engine::AdPanel::State().visible) << "no ad after No thanks";
      } else {
        if (c.way == Way::WatchNow) {
          ASSERT_TRUE(Tap("BtnWatchNow"));
          Step();
          EXPECT_FALSE(PanelShown());
          EXPECT_TRUE(engine::AdPanel::State().visible) << "the ad at once";
        } else {
          ASSERT_NO_FATAL_FAILURE(WaitForTheAd());
        }
        ASSERT_NO_FATAL_FAILURE(WatchAdOnPanel());
        StepUntilOverlayGone();
        // A second ad does not follow from the countdown.
        Step(RewardFullAutoShow::kSeconds * 60 * 2);
        EXPECT_FALSE(engine::AdPanel::State().visible);
      }
      const int paid = c.paid ? GameConfig::NUM_COIN_GET_MORE_BY_ADS : 0;
      EXPECT_EQ(PlayerDataStore::GetCoins(), coins + paid);
      EXPECT_EQ(PlayerDataStore::GetCoinAdsToday(), adsToday + (c.paid ? 1 : 0));
      EXPECT_EQ(ShownCoins(), std::to_string(coins + paid)) << "the reward seen on Home";
      if (c.way == Way::WaitedOut)
        engine::testing::CaptureFrame(*world_, "free_coins", std::string("paid_") + shape.name);
      EXPECT_TRUE(Reachable("BtnFreeCoins")) << "offered again under the day's limit";
    }
  }
}

TEST_F(FreeCoinsRoadTest, TheDaysLastAdHidesTheOffer) {
  PlayerDataStore::SetCoinAdsToday(GameConfig::NUM_TIME_GET_MORE_COIN_BY_ADS_PER_DAY - 1);
  PlayerDataStore::SetLastTimeGetMoreCoin(GameClock::Now().Date());
  ASSERT_NO_FATAL_FAILURE(OpenHome());
  ASSERT_NO_FATAL_FAILURE(OpenThePanel());
  ASSERT_NO_FATAL_FAILURE(WaitForTheAd());
  ASSERT_NO_FATAL_FAILURE(WatchAdOnPanel());
  StepUntilOverlayGone();
  EXPECT_EQ(PlayerDataStore::GetCoinAdsToday(), GameConfig::NUM_TIME_GET_MORE_COIN_BY_ADS_PER_DAY);
  EXPECT_FALSE(engine::GameObject::Find("BtnFreeCoins")) << "no more coins by ads today";
}

// The game in a child on the child's own folder.
class FreeCoinsChild : public FreeCoinsRoadTest {
 public:
  explicit FreeCoinsChild(const engine::testing::ChildContext& context) {
    engine::testing::InstallChildStore(context);
    engine::DataFolder::SetRoot(context.folder);
  }
  void TestBody() override {}
  using FreeCoinsRoadTest::Open;
  using FreeCoinsRoadTest::OpenHome;
  using FreeCoinsRoadTest::OpenThePanel;
  using FreeCoinsRoadTest::Step;
  using FreeCoinsRoadTest::StepUntilOverlayGone;
  using FreeCoinsRoadTest::Tap;
  using FreeCoinsRoadTest::WaitForTheAd;
  using FreeCoinsRoadTest::WatchAdOnPanel;
};

// From Home by taps, the panel's ad ("now": by Watch now) watched to its reward, and a few seconds on.
TAPLINE_CHILD_ENTRY(WatchHomesCoinAd) {
  FreeCoinsChild game(context);
  game.OpenHome();
  game.OpenThePanel();
  if (context.argument == "now") {
    if (!game.Tap("BtnWatchNow")) ::_exit(4);
  } else {
    game.WaitForTheAd();
  }
  game.WatchAdOnPanel();
  game.StepUntilOverlayGone();
  game.Step(120);
  if (::testing::Test::HasFailure()) ::_exit(3);
}

// The next start: Home, where the ads' manager grants what a kill cut off.
TAPLINE_CHILD_ENTRY(StartAtHomeForCoinAds) {
  FreeCoinsChild game(context);
  game.Open(SceneController::SCENE_HOME);
  game.Step(30);
}

// The panel's own ad and Watch now's, each swept.
TEST(FreeCoinsKillTest, TheCoinAdPaysOnceOrNotAtAllWhateverCommitAKillFollows) {
  const engine::testing::TempFolder seed;
  ASSERT_TRUE(engine::testing::SeedFolder(seed.Path(), {{"PlayerCoin", 50}}));
  for (const char* way : {"countdown", "now"}) {
    SCOPED_TRACE(way);
    engine::testing::KillSweepResult result;
    EXPECT_TRUE(engine::testing::RunKillSweep({.scenario = "WatchHomesCoinAd",
                                               .argument = way,
                                               .restart = "StartAtHomeForCoinAds",
                                               .seed = seed.Path(),
                                               .keys = {"PlayerCoin", kCoinAdsKey, RewardTickets::kPrefKey},
                                               .normalise = CountRewardTickets},
                                              &result));
    EXPECT_EQ(result.after["PlayerCoin"], "i:" + std::to_string(50 + GameConfig::NUM_COIN_GET_MORE_BY_ADS));
    EXPECT_EQ(result.after[kCoinAdsKey], "i:1");
    EXPECT_EQ(result.after[RewardTickets::kPrefKey], "earned 0, settled 1");
    EXPECT_GT(result.commits, 1);
  }
}

}  // namespace
}  // namespace tapline::testing
