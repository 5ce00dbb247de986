// Ad-accumulate cycles on a real preference file, killed at random moments: the coins in the file are
// exactly the rewards its day's count records, so no cycle is granted twice or lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "game/core/game_config.h"
#include "game/rewards/coins/ad_accumulate_reward_controller.h"
#include "game/scenes/reward_content.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "tests/support/killed_child.h"

namespace tapline {
namespace {

constexpr int kCoinsPerReward = 9, kAdsPerReward = 3;
constexpr double kFrameSeconds = 0.1;

engine::DateTime Today() {
  return engine::DateTime::FromParts(2026, 5, 6, 12, 0).Value();
}

// The child: shown ads are counted, and each due interstitial opens the popup, whose completion sequence
// grants; the fresh cycle is closed at once. The day's count is told to the parent after every frame.
TAPLINE_CHILD_ENTRY(WatchAdsForever) {
  GameClock::SetDeviceClock(Today);
  GameConfig::NUM_AD_ACCUMULATE_PER_REWARD = kAdsPerReward;
  GameConfig::NUM_REWARD_OF_AD_ACCUMULATE_PER_DAY = 1 << 30;
  engine::World world;
  RegisterRewardContent();
  RewardData coins("kill-coins", RewardType::GET_COIN, kCoinsPerReward);
  ListRewardData list;
  list.listRewardData.emplace_back(&coins);
  AdAccumulateRewardController* controller = AdAccumulateRewardController::Instance();
  controller->listRewardData = &list;
  for (;;) {
    bool closed = false;
    controller->OnWatchAd([&] { closed = true; });
    while (!closed) {
      world.Step(kFrameSeconds);
      if (AdAccumulateRewardPopup* popup = controller->portraitPopup.Get()) popup->Hide();
      const int32_t received = PlayerDataStore::GetAdAccumulateRewardsReceived();
      if (::write(context.reportTo, &received, sizeof received) != sizeof received) ::_exit(4);
    }
    controller->CountNumberTimeWatchAd();
  }
}

TEST(AdAccumulateKillTest, TheFilesCoinsAreTheRewardsItsCountRecordsEachOnce) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("ad-accumulate-kill-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::mt19937 random(106);
  int32_t lastReported = 0;
  for (int kill = 0; kill < 50; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const int frames = std::uniform_int_distribution<int>(0, 40)(random);
    ASSERT_TRUE(engine::testing::KillAfterReports("WatchAdsForever", {.folder = folder}, frames, random,
                                                  lastReported));

    auto store = engine::SqlitePreferenceStore::Open(folder);
    ASSERT_TRUE(store) << store.ErrorMessage();
    engine::PlayerPrefs::Use(std::move(store).Value());
    const int received = PlayerDataStore::GetAdAccumulateRewardsReceived();
    EXPECT_GE(received, lastReported) << "a grant the child went past is kept";
    EXPECT_EQ(PlayerDataStore::GetCoins(), GameConfig::DEFAULT_PLAYER_COIN + kCoinsPerReward * received);
    const int count = PlayerDataStore::GetAdAccumulateRewardCount();
    EXPECT_GE(count, 0);
    EXPECT_LE(count, kAdsPerReward);
    engine::PlayerPrefs::Use(nullptr);
    if (HasFailure()) break;
  }
  EXPECT_GT(lastReported, 3) << "the kills land across several cycles";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tapline
