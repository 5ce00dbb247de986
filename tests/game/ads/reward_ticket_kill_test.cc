// A song's ad watched on a real preference file, the game killed after each frame from the ad's reward to
// two frames past its grant: the next start counts the ad exactly once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "game/ads/ads_manager.h"
#include "game/ads/reward_tickets.h"
#include "game/progression/song_ad_unlock.h"
#include "game/storage/player_data_store.h"
#include "tests/game/ads/ads_game.h"
#include "tests/support/killed_child.h"

namespace tapline {
namespace {

constexpr GameMode kMode = GameMode::FreePlay;
constexpr const char* kSong = "quarry-echo";
constexpr int kAdsToUnlock = 2;
constexpr double kFrame = testing::AdsGame::kFrame;
// Frames counted from the reward event: its frame, then the posted grant at kGrantFrame (the close comes
// in that frame too).
constexpr int32_t kGrantFrame = 2;

// The child: watches the song's ad to its end and reports each frame after the reward event.
TAPLINE_CHILD_ENTRY(WatchTheSongAd) {
  testing::AdsGame game({});
  if (PlayerDataStore::GetSongAdsWatched(kMode, kSong) != 0) ::_exit(3);
  AdsManager::Instance()->ShowRewardedAd(
      [] { SongAdUnlock::CountWatchedAd(kMode, kSong, kAdsToUnlock); }, [] { ::_exit(5); },
      [] { ::_exit(6); }, false,
      RewardClaim{SongAdUnlock::kClaimName, SongAdUnlock::ClaimArgument(kMode, kSong, kAdsToUnlock)});
  if (game.ads->Shown().empty()) ::_exit(7);
  const std::shared_ptr<engine::FullScreenAd> shown = game.ads->Shown().back();
  shown->RaiseReward({"coin", 1});
  for (int32_t frame = 1;; ++frame) {
    if (frame == kGrantFrame) shown->closed.Raise();
    game.world.Step(kFrame);
    if (::write(context.reportTo, &frame, sizeof frame) != sizeof frame) ::_exit(4);
    // Long past the parent's kill, so the kill lands after the commit of the frame it was told of.
    ::usleep(50'000);
  }
}

TEST(RewardTicketKillTest, AKillFromTheRewardOnCountsTheAdOnceAtTheNextStart) {
  const std::filesystem::path root =
      std::filesystem::path(::testing::TempDir()) / ("ad-ticket-kill-" + std::to_string(::getpid()));
  std::mt19937 random(60);
  for (int32_t killAfter = 1; killAfter <= kGrantFrame + 2; ++killAfter) {
    SCOPED_TRACE("killed after frame " + std::to_string(killAfter));
    const std::filesystem::path folder = root / std::to_string(killAfter);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    int32_t lastReported = 0;
    ASSERT_TRUE(engine::testing::KillAfterReports("WatchTheSongAd", {.folder = folder}, killAfter, random,
                                                  lastReported));
    ASSERT_EQ(lastReported, killAfter);
    {
      auto store = engine::SqlitePreferenceStore::Open(folder);
      ASSERT_TRUE(store) << store.ErrorMessage();
      engine::PlayerPrefs::Use(std::move(store).Value());
      EXPECT_EQ(PlayerDataStore::GetSongAdsWatched(kMode, kSong), killAfter >= kGrantFrame ? 1 : 0)
          << "the kill came after that frame's commit";
      engine::PlayerPrefs::Use(nullptr);
    }
    for (int start = 0; start < 2; ++start) {
      testing::AdsGame game(folder);
      EXPECT_EQ(PlayerDataStore::GetSongAdsWatched(kMode, kSong), 1) << "start " << start;
      EXPECT_EQ(engine::PlayerPrefs::GetString(RewardTickets::kPrefKey).find("\"earned\":[]"), 1u)
          << engine::PlayerPrefs::GetString(RewardTickets::kPrefKey);
    }
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace tapline
