// Purchases in the item store and boosts switched on, killed with SIGKILL at any moment: the preference
// file always holds the coins and counts of a whole number of them, none twice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/rewards/boosts/boost_item.h"
#include "game/rewards/boosts/buy_item_store_popup.h"
#include "game/storage/player_data_store.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/killed_child.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

constexpr int kStartCoins = 1000000;
constexpr int kPrice = 20;  // GameConfig::NUM_COIN_PER_ITEM's default

// What one step of the stored data does: coins and owned count change together.
struct Change {
  int coins, count;
};
struct Balance {
  int coins, count;
  bool operator==(const Balance&) const = default;
};

// An operation the child announces before it starts: a purchase of `quantity` for coins (which the button
// then switches on, spending one), or a boost switched on from an owned item (quantity 0).
struct Announce {
  int32_t quantity;
};

// The steps an operation writes, in order, each saved on its own.
std::vector<Change> StepsOf(const Announce& op) {
  if (op.quantity == 0) return {{0, -1}};
  return {{-kPrice * op.quantity, op.quantity}, {0, -1}};
}

class BoostPurchaseKillTest : public engine::testing::WorldTest {
 protected:
  Balance Stored() {
    auto store = engine::SqlitePreferenceStore::Open(folder_.Path());
    EXPECT_TRUE(store) << (store ? "" : store.ErrorMessage());
    if (!store) return {-1, -1};
    EXPECT_TRUE(store.Value()->SetAsidePath().empty()) << "the file opened without damage";
    engine::PlayerPrefs::Use(std::move(store).Value());
    const Balance balance{PlayerDataStore::GetCoins(),
                          PlayerDataStore::GetBoostItemCount(BoostItemType::Health)};
    engine::PlayerPrefs::Use(nullptr);
    return balance;
  }

  engine::testing::TempFolder folder_;
};

// The child: buys and switches on Health boosts through the store popup and the button, announcing each
// operation before it starts, until killed. The argument seeds its choices.
TAPLINE_CHILD_ENTRY(BuyAndSwitchOnBoosts) {
  engine::World world;
  auto* popup = engine::GameObject::Create("Store")->AddComponent<BuyItemStorePopup>();
  auto* button = engine::GameObject::Create("Health")->AddComponent<BoostItem>();
  button->boostType = BoostItemType::Health;
  button->buyItemStorePopup = popup;
  std::mt19937 random(static_cast<uint32_t>(std::stoul(context.argument)));
  for (;;) {
    const bool owned = PlayerDataStore::GetBoostItemCount(BoostItemType::Health) > 0;
    const Announce op{owned && random() % 2 ? 0 : static_cast<int32_t>(1 + random() % 3)};
    if (::write(context.reportTo, &op, sizeof op) != sizeof op) ::_exit(4);
    BoostItemState::ResetAll();
    if (op.quantity == 0) {
      button->OnBtnClick();
    } else {
      popup->Show(
          button, [button] { button->OnActive(); }, nullptr);
      popup->numItem = op.quantity;
      popup->OnBuyByCoin();
    }
    if (!BoostItemState::isHealthActive) ::_exit(5);
  }
}

// Two Health boosts bought with coins through the store popup.
TAPLINE_CHILD_ENTRY(BuyTwoBoosts) {
  engine::World world;
  auto* popup = engine::GameObject::Create("Store")->AddComponent<BuyItemStorePopup>();
  auto* button = engine::GameObject::Create("Health")->AddComponent<BoostItem>();
  button->boostType = BoostItemType::Health;
  popup->Show(button, nullptr, nullptr);
  popup->numItem = 2;
  popup->OnBuyByCoin();
  world.Step(1.0 / 60.0);
}

// Killed after each commit of a purchase: the coins are taken and the boosts given, or neither.
TEST_F(BoostPurchaseKillTest, APurchaseIsPaidAndGivenOrNeitherWhateverCommitAKillFollows) {
  ASSERT_TRUE(engine::testing::SeedFolder(folder_.Path(), {{"PlayerCoin", 100}}));
  engine::testing::KillSweepResult result;
  EXPECT_TRUE(engine::testing::RunKillSweep(
      {.scenario = "BuyTwoBoosts", .seed = folder_.Path(), .keys = {"*"}}, &result));
  EXPECT_EQ(result.after["PlayerCoin"], "i:" + std::to_string(100 - 2 * kPrice));
}

TEST_F(BoostPurchaseKillTest, EveryKillLeavesTheCoinsAndCountOfWholeOperations) {
  {
    auto store = engine::SqlitePreferenceStore::Open(folder_.Path());
    ASSERT_TRUE(store);
    engine::PlayerPrefs::Use(std::move(store).Value());
    PlayerDataStore::SetCoins(kStartCoins);
    ASSERT_TRUE(engine::PlayerPrefs::Save().Ok());
    engine::PlayerPrefs::Use(nullptr);
  }
  Balance balance{kStartCoins, 0};
  std::mt19937 random(7);
  for (int kill = 0; kill < 50; ++kill) {
    SCOPED_TRACE(kill);
    engine::testing::KilledChild child("BuyAndSwitchOnBoosts", std::to_string(kill),
                                       {.folder = folder_.Path()});
    ASSERT_TRUE(child.Started());
    std::vector<Announce> ops;
    const int wanted = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < wanted; ++i) {
      Announce op{};
      ASSERT_TRUE(child.Read(op)) << "the child stopped announcing";
      ops.push_back(op);
    }
    // Anywhere in a later operation.
    ::usleep(random() % 3000);
    ASSERT_TRUE(child.Kill());
    // What it announced after the wait, up to its end.
    for (Announce op{}; child.Read(op);) ops.push_back(op);

    // Every operation before the last is done; the last is done to any of its steps, or not begun.
    std::vector<Balance> allowed;
    Balance at = balance;
    for (size_t i = 0; i + 1 < ops.size(); ++i)
      for (const Change& step : StepsOf(ops[i])) at = {at.coins + step.coins, at.count + step.count};
    allowed.push_back(at);
    for (const Change& step : StepsOf(ops.back())) {
      at = {at.coins + step.coins, at.count + step.count};
      allowed.push_back(at);
    }
    const Balance stored = Stored();
    bool matched = false;
    for (const Balance& candidate : allowed) matched = matched || candidate == stored;
    ASSERT_TRUE(matched) << "stored " << stored.coins << " coins and " << stored.count << " items after "
                         << ops.size() << " operations from " << balance.coins << "/" << balance.count;
    balance = stored;
  }
  EXPECT_LT(balance.coins, kStartCoins) << "the runs bought something";
}

}  // namespace
}  // namespace tapline
