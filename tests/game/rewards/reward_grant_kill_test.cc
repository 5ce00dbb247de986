// Reward batches on a real preference file, killed at random moments: what the file holds afterwards is
// every batch it records, each whole, none twice.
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
#include "game/rewards/reward_system.h"
#include "game/scenes/reward_content.h"
#include "game/storage/player_data_store.h"
#include "tests/support/killed_child.h"

namespace tapline {
namespace {

constexpr const char* kRecorded = "test-batches-granted";
constexpr int kCoinsPerBatch = 7, kTicketsPerBatch = 3;

// The child: batch after batch through the dispatcher, each recorded the way a giver marks its gift before
// handing it in, and told to the parent once the dispatcher returns.
TAPLINE_CHILD_ENTRY(GrantBatchesForever) {
  engine::World world;
  RegisterRewardContent();
  const RewardData coins("kill-coins", RewardType::GET_COIN, kCoinsPerBatch);
  const RewardData tickets("spin-ticket", RewardType::GET_ITEM, kTicketsPerBatch);
  for (;;) {
    const int32_t batch = engine::PlayerPrefs::GetInt(kRecorded, 0) + 1;
    engine::PlayerPrefs::SetInt(kRecorded, batch);
    RewardSystem::Ins()->HandleReceivedRewards({&coins, &tickets});
    world.Step(1.0 / 60.0);
    if (::write(context.reportTo, &batch, sizeof batch) != sizeof batch) ::_exit(4);
  }
}

TEST(RewardGrantKillTest, EveryRecordedBatchIsInTheFileWholeAndOnce) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("reward-kill-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::mt19937 random(55);
  int32_t lastReported = 0;
  for (int kill = 0; kill < 50; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    // At a random frame; some kills land before the first report.
    const int frames = std::uniform_int_distribution<int>(0, 12)(random);
    ASSERT_TRUE(engine::testing::KillAfterReports("GrantBatchesForever", {.folder = folder}, frames, random,
                                                  lastReported));

    auto store = engine::SqlitePreferenceStore::Open(folder);
    ASSERT_TRUE(store) << store.ErrorMessage();
    engine::PlayerPrefs::Use(std::move(store).Value());
    const int recorded = engine::PlayerPrefs::GetInt(kRecorded, 0);
    EXPECT_GE(recorded, lastReported) << "a batch the dispatcher returned from is kept";
    EXPECT_EQ(PlayerDataStore::GetCoins(), GameConfig::DEFAULT_PLAYER_COIN + kCoinsPerBatch * recorded);
    EXPECT_EQ(PlayerDataStore::GetGachaItemCount("spin-ticket"), kTicketsPerBatch * recorded);
    engine::PlayerPrefs::Use(nullptr);
    if (HasFailure()) break;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tapline
