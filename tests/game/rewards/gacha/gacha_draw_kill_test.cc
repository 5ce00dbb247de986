// Gacha draws on a real preference file, killed at random frames of the spin and the grant: after each
// restart every ticket paid has bought its prize, once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "game/core/game_config.h"
#include "game/rewards/gacha/gacha_controller.h"
#include "game/scenes/gacha_popup_content.h"
#include "game/scenes/reward_content.h"
#include "game/storage/player_data_store.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/killed_child.h"

namespace tapline {
namespace {

constexpr int kCost = 5, kPrizeCoins = 10, kStock = 1'000'000;

// A wheel of two prizes of 10 coins each, paid with tickets, the same in the child and after a restart.
struct Wheel {
  ItemMaster ticket;
  RewardData small{"ten-a", RewardType::GET_COIN, kPrizeCoins};
  RewardData other{"ten-b", RewardType::GET_COIN, kPrizeCoins};
  GachaMaster gacha;
  GachaMasterCollection collection;

  Wheel() {
    ticket.id = "kill-ticket";
    gacha.id = "kill-wheel";
    gacha.itemRequire = &ticket;
    gacha.numItemPerRound = kCost;
    for (RewardData* reward : {&small, &other}) {
      GachaRewardMaster prize;
      prize.name = reward->id;
      prize.reward = reward;
      prize.weight = 1;
      gacha.listRewards.push_back(prize);
    }
    collection.listGachaMaster.emplace_back(&gacha);
  }
};

// A controller on the wheel, started: it settles what a killed run left.
GachaController* StartController(engine::World& world, Wheel& wheel) {
  RegisterRewardContent();
  RegisterGachaContent();
  auto* controller = engine::GameObject::Create("Gacha")->AddComponent<GachaController>();
  controller->listGachasCollection = &wheel.collection;
  world.Step(1.0 / 30.0);
  return controller;
}

// The wheel's popup, opened on a started controller.
GachaPopup& OpenTheWheel(engine::World& world, Wheel& wheel) {
  GameConfig::GACHA_SYSTEM_ENABLE = 1;
  GachaController* controller = StartController(world, wheel);
  controller->OpenGachaPopup(wheel.gacha);
  GachaPopup* popup = controller->gachaPopups.front().Get();
  if (!popup) ::_exit(3);
  return *popup;
}

// The child: draw after draw, reporting each frame to the parent.
TAPLINE_CHILD_ENTRY(DrawForever) {
  engine::World world;
  Wheel wheel;
  GachaPopup* popup = &OpenTheWheel(world, wheel);
  for (int32_t frame = 1;; ++frame) {
    popup->DrawGacha();
    world.Step(1.0 / 30.0);
    if (::write(context.reportTo, &frame, sizeof frame) != sizeof frame) ::_exit(4);
  }
}

// The screen's start: its controller settles what a killed run left.
TAPLINE_CHILD_ENTRY(StartTheGachaScreen) {
  engine::World world;
  Wheel wheel;
  StartController(world, wheel);
  world.Step(1.0 / 30.0);
}

// One draw, its spin and its grant, and a while on.
TAPLINE_CHILD_ENTRY(DrawOnce) {
  engine::World world;
  Wheel wheel;
  OpenTheWheel(world, wheel).DrawGacha();
  for (int frame = 0; frame < 150; ++frame) world.Step(1.0 / 30.0);
}

// Killed after each commit of one draw and started again: the tickets are paid and the prize granted, or
// neither.
TEST(GachaDrawKillTest, ADrawIsPaidAndGrantedOrNeitherWhateverCommitAKillFollows) {
  const engine::testing::TempFolder seed;
  ASSERT_TRUE(engine::testing::SeedFolder(seed.Path(), {{"PlayerCoin", 0}}));
  {
    auto store = engine::SqlitePreferenceStore::Open(seed.Path());
    ASSERT_TRUE(store);
    engine::PlayerPrefs::Use(std::move(store).Value());
    PlayerDataStore::SetGachaItemCount("kill-ticket", 2 * kCost);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    engine::PlayerPrefs::Use(nullptr);
  }
  engine::testing::KillSweepResult result;
  EXPECT_TRUE(engine::testing::RunKillSweep(
      {.scenario = "DrawOnce", .restart = "StartTheGachaScreen", .seed = seed.Path(), .keys = {"*"}},
      &result));
  EXPECT_EQ(result.after["PlayerCoin"], "i:" + std::to_string(kPrizeCoins));
}

TEST(GachaDrawKillTest, EveryPaidDrawIsGrantedOnceAfterARestart) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("gacha-kill-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  {
    auto store = engine::SqlitePreferenceStore::Open(folder);
    ASSERT_TRUE(store) << store.ErrorMessage();
    engine::PlayerPrefs::Use(std::move(store).Value());
    PlayerDataStore::SetGachaItemCount("kill-ticket", kStock);
    PlayerDataStore::SetCoins(0);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    engine::PlayerPrefs::Use(nullptr);
  }
  std::mt19937 random(56);
  int paid = 0;
  for (int kill = 0; kill < 50; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    // Two draws take about 170 frames: kills land in the spin, the wait and the grant.
    const int frames = std::uniform_int_distribution<int>(0, 200)(random);
    int32_t last = 0;
    ASSERT_TRUE(engine::testing::KillAfterReports("DrawForever", {.folder = folder}, frames, random, last));

    // The restart: the screen's controller starts and settles what the killed run left.
    auto store = engine::SqlitePreferenceStore::Open(folder);
    ASSERT_TRUE(store) << store.ErrorMessage();
    engine::PlayerPrefs::Use(std::move(store).Value());
    {
      engine::World world;
      Wheel wheel;
      StartController(world, wheel);
      world.Step(1.0 / 30.0);
    }
    paid = kStock - PlayerDataStore::GetGachaItemCount("kill-ticket");
    const int won = PlayerDataStore::GetCoins();
    EXPECT_EQ(paid % kCost, 0) << paid;
    EXPECT_EQ(paid / kCost, won / kPrizeCoins) << "paid " << paid << ", won " << won;
    engine::PlayerPrefs::Use(nullptr);
    if (HasFailure()) break;
  }
  EXPECT_GT(paid, 10 * kCost) << "the children drew";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tapline
