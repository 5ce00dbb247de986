// Rewarded ads watched on a real preference file, the game killed after each commit from the start on and
// started again: every kind of grant is then granted once, never dropped, never twice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/ads/ads_manager.h"
#include "game/ads/reward_tickets.h"
#include "game/menus/shooting/weapon_select.h"
#include "game/progression/ad_claims.h"
#include "game/progression/song_ad_unlock.h"
#include "game/rewards/boosts/boost_item.h"
#include "game/rewards/boosts/buy_item_store_popup.h"
#include "tests/game/ads/ads_game.h"
#include "tests/game/ads/reward_ticket_counts.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/killed_child.h"

namespace tapline {
namespace {

using engine::testing::KillSweep;

// The ad shown last: its reward, then its close a frame later, and a few frames on.
void WatchTheShownAd(testing::AdsGame& game) {
  if (game.ads->Shown().empty()) ::_exit(7);
  const std::shared_ptr<engine::FullScreenAd> shown = game.ads->Shown().back();
  shown->RaiseReward({"coin", 1});
  for (int frame = 1; frame <= 4; ++frame) {
    if (frame == 2) shown->closed.Raise();
    game.world.Step(testing::AdsGame::kFrame);
  }
}

// A rewarded ad whose grant is the claim of the argument ("<claim name>\n<claim argument>"), granted on
// its success through the claim's own handler, as the screens do.
TAPLINE_CHILD_ENTRY(WatchARewardedAdForAClaim) {
  const size_t cut = context.argument.find('\n');
  const std::string name = context.argument.substr(0, cut), argument = context.argument.substr(cut + 1);
  testing::AdsGame game({});
  const auto handler = RewardTickets::Claims().find(name);
  if (handler == RewardTickets::Claims().end()) ::_exit(3);
  AdsManager::Instance()->ShowRewardedAd([grant = handler->second, argument] { grant(argument); },
                                         [] { ::_exit(5); }, [] { ::_exit(6); }, false,
                                         RewardClaim{name, argument});
  WatchTheShownAd(game);
}

// The item store's ad for one Health boost, from its button.
TAPLINE_CHILD_ENTRY(WatchTheBoostItemAd) {
  testing::AdsGame game({});
  auto* popup = engine::GameObject::Create("Store")->AddComponent<BuyItemStorePopup>();
  auto* button = engine::GameObject::Create("Health")->AddComponent<BoostItem>();
  button->boostType = BoostItemType::Health;
  popup->Show(button, nullptr, [] { ::_exit(5); });
  popup->OnBuyByAds();
  WatchTheShownAd(game);
}

// The item store's ad with no item behind its button, and the weapon panel's unlock ad with no weapon
// chosen: an ad shown there would be paid for and grant nothing.
TAPLINE_CHILD_ENTRY(AskForAnAdThatHasNothingToGrant) {
  testing::AdsGame game({});
  if (context.argument == "store") {
    auto* popup = engine::GameObject::Create("Store")->AddComponent<BuyItemStorePopup>();
    popup->Show(nullptr, nullptr, [] {});
    popup->OnBuyByAds();
  } else {
    engine::GameObject::Create("Weapons")->AddComponent<WeaponSelect>()->OnPreviewUnlockWithAds();
  }
  for (int frame = 0; frame < 4; ++frame) game.world.Step(testing::AdsGame::kFrame);
  if (!game.ads->Shown().empty()) ::_exit(7);
}

// The next start: the ads' manager grants what a kill cut off.
TAPLINE_CHILD_ENTRY(StartTheGameWithItsAds) {
  testing::AdsGame game({});
}

KillSweep AdSweep(std::string scenario, std::string argument, std::vector<std::string> keys) {
  keys.push_back(RewardTickets::kPrefKey);
  return {.scenario = std::move(scenario),
          .argument = std::move(argument),
          .restart = "StartTheGameWithItsAds",
          .keys = std::move(keys),
          .normalise = testing::CountRewardTickets};
}

class RewardedGrantKillTest : public ::testing::Test {
 protected:
  RewardedGrantKillTest() { EXPECT_TRUE(engine::testing::SeedFolder(seed_.Path(), {{"PlayerCoin", 50}})); }

  ::testing::AssertionResult Sweep(KillSweep sweep, engine::testing::KillSweepResult& result) {
    sweep.seed = seed_.Path();
    return engine::testing::RunKillSweep(sweep, &result);
  }

  engine::testing::TempFolder seed_;
};

// A grant for each kind a rewarded ad pays in, with the stored keys it writes.
struct GrantCase {
  RewardClaim claim;
  std::vector<std::string> keys;
};

TEST_F(RewardedGrantKillTest, EveryKindOfGrantIsPaidOnceWhateverCommitAKillFollows) {
  const std::vector<GrantCase> cases = {
      {AdClaims::Coins(40), {"PlayerCoin"}},
      {AdClaims::CoinsOfTheDay(40), {"*"}},
      {AdClaims::Character("SelkaCharacter", "moss-runner"), {"*"}},
      // The player's own list, whose slot key is empty.
      {AdClaims::Character("", "moss-runner"), {"*"}},
      {AdClaims::TestCharacter("tomo-kite", "week1_dawn"), {"*"}},
      // A test character whose data lists no song: its unlock alone.
      {AdClaims::TestCharacter("tomo-kite", ""), {"*"}},
      {AdClaims::BoostItem(BoostItemType::GhostTap), {"*"}},
      {AdClaims::Week(GameMode::StoryMode, "week2"), {"*"}},
      {AdClaims::ChallengeStep("night-climb", "step-3"), {"*"}},
      {AdClaims::SongOptions(GameMode::FreePlay, "week1_dawn"), {"*"}},
      {AdClaims::NoteUp(GameMode::FreePlay, "week1_dawn"), {"*"}},
      {AdClaims::SwapCharacter("week1_dawn"), {"*"}},
      {AdClaims::TriedGun("pebble-sling"), {"*"}},
      // The last ad of a song's unlock: its count, the unlock and the unlocked lists.
      {{SongAdUnlock::kClaimName, SongAdUnlock::ClaimArgument(GameMode::FreePlay, "week1_dawn", 1)}, {"*"}},
      {{WeaponSelect::kUnlockClaim, "ember-bow"}, {"*"}},
      {AdClaims::SongDownload("week1_dawn"), {"*"}},
      // A revival or a play started: only the ticket is kept.
      {AdClaims::ThisRunOnly("a revival"), {"*"}},
  };
  for (const GrantCase& grant : cases) {
    SCOPED_TRACE(grant.claim.name);
    engine::testing::KillSweepResult result;
    EXPECT_TRUE(Sweep(
        AdSweep("WatchARewardedAdForAClaim", grant.claim.name + "\n" + grant.claim.argument, grant.keys),
        result));
    EXPECT_NE(result.after, result.before) << "the ad granted something";
    EXPECT_EQ(result.after[RewardTickets::kPrefKey], "earned 0, settled 1");
  }
}

// Where an ad would have nothing to grant, none is shown (the child ends with 7 if one is) and nothing is
// stored.
TEST_F(RewardedGrantKillTest, NoAdIsShownWhereItWouldGrantNothing) {
  for (const char* where : {"store", "weapons"}) {
    SCOPED_TRACE(where);
    engine::testing::TempFolder folder;
    ASSERT_TRUE(engine::testing::SeedFolder(folder.Path(), {{"PlayerCoin", 50}}));
    const engine::testing::StoredValues before = engine::testing::ReadStored(folder.Path(), {"*"});
    engine::testing::KilledChild child("AskForAnAdThatHasNothingToGrant", where, {.folder = folder.Path()});
    int commits = -1;
    EXPECT_TRUE(child.Finished(&commits));
    EXPECT_EQ(commits, 0);
    EXPECT_EQ(engine::testing::ReadStored(folder.Path(), {"*"}), before);
  }
}

// The item store's ad through its own button: the boost it pays survives a kill before its grant.
TEST_F(RewardedGrantKillTest, TheItemStoresAdPaysItsBoostOnceWhateverCommitAKillFollows) {
  engine::testing::KillSweepResult result;
  EXPECT_TRUE(Sweep(AdSweep("WatchTheBoostItemAd", "", {"*"}), result));
  EXPECT_NE(result.after, result.before) << "the ad granted the boost";
}

}  // namespace
}  // namespace tapline
