/*
 * Checks that a rewarded ad's ticket pays at most once, whatever order the network's events come
 * in and however often the game starts. Tickets live in one preference as JSON with an earned and
 * a settled list. The fixture puts a FakeAds behind AdsManager, so a test raises reward, close and
 * failure events by hand and reads the result from the ad count stored for a song. Other tests
 * write the stored text themselves and call GrantUnsettled in place of a game start. The last test
 * feeds argument texts straight to SongAdUnlock::GrantClaim.
 */
#include "game/ads/reward_tickets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "engine/services/fake_ads.h"
#include "engine/services/services.h"
#include "game/ads/ads_manager.h"
#include "game/progression/song_ad_unlock.h"
#include "game/scenes/ads_hooks.h"
#include "game/storage/player_data_store.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;

constexpr GameMode kMode = GameMode::FreePlay;
constexpr const char* kSong = "lantern-drift";

// The stored count is the measure of payment: one grant adds one, so a double grant would show as
// 2.
int Watched() {
  return PlayerDataStore::GetSongAdsWatched(kMode, kSong);
}

// The number of ads needed is part of the claim's text, so a grant made from a stored ticket alone
// can still tell when the song unlocks.
RewardClaim SongClaim(int adsToUnlock) {
  return {SongAdUnlock::kClaimName, SongAdUnlock::ClaimArgument(kMode, kSong, adsToUnlock)};
}

class RewardTicketsTest : public engine::testing::WorldTest {
 protected:
  // The test keeps its own pointer to the fake that it registers, and so can raise events on the
  // very ads the manager showed.
  RewardTicketsTest() {
    engine::Services::Reset();
    ads_ = std::make_shared<engine::FakeAds>();
    engine::Services::SetAds(ads_);
    ConnectAds();
  }
  ~RewardTicketsTest() override {
    // The world goes first, while the ad service its objects may still use is registered.
    world_.reset();
    engine::Services::Reset();
  }

  std::shared_ptr<engine::FakeAds> ads_;
};

TEST_F(RewardTicketsTest, ARewardedAdGrantsOnceWhateverTheNetworkSends) {
  struct Case {
    const char* name;
    int rewardEvents;
    bool paidBefore;  // the ad's ticket was settled by an earlier showing: a replay
    bool failInsteadOfClose;
    // The one callback that must run. The whole list of endings is compared, so a second callback
    // or a repeated one fails the case too.
    const char* ending;
  };
  const Case cases[] = {
      {"reward then close", 1, false, false, "success"},
      {"two reward events", 2, false, false, "success"},
      {"closed before the reward", 0, false, false, "skip"},
      {"reward then a failure to show", 1, false, true, "success"},
      {"a replayed ad", 1, true, false, "skip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old world is destroyed before the preferences are wiped, so nothing written during its
    // teardown reaches the next case. The new FakeAds starts with no shown ads, which the check on
    // Shown() relies on.
    world_.reset();
    PlayerPrefs::DeleteAll();
    world_ = std::make_unique<engine::World>();
    ads_ = std::make_shared<engine::FakeAds>();
    engine::Services::SetAds(ads_);
    AdsManager& manager = *AdsManager::Instance();
    Step(3);
    std::vector<std::string> endings;
    manager.ShowRewardedAd(
        [&] {
          endings.push_back("success");
          // The threshold is 3, so a single ad adds to the count without unlocking the song.
          SongAdUnlock::CountWatchedAd(kMode, kSong, 3);
        },
        [&] { endings.push_back("fail"); }, [&] { endings.push_back("skip"); }, false, SongClaim(3));
    ASSERT_FALSE(ads_->Shown().empty());
    const std::shared_ptr<engine::FullScreenAd> shown = ads_->Shown().back();
    // The ad's response id is the ticket's key. Settling that id by hand below is what turns the
    // coming reward event into a replay.
    const std::string ticket = shown->ResponseInfo().responseId;
    if (c.paidBefore) {
      ASSERT_TRUE(RewardTickets::Earn(ticket, std::nullopt) && RewardTickets::Settle(ticket, {}));
    }
    for (int i = 0; i < c.rewardEvents; ++i) {
      shown->RaiseReward({"coin", 1});
      // Each reward event gets a frame of its own, so the second of two arrives a frame after the
      // first, not beside it.
      Step();
    }
    if (c.failInsteadOfClose)
      shown->failedToShow.Raise({engine::AdErrorCode::Internal, "gone"});
    else
      shown->closed.Raise();
    Step(3);
    const bool paid = std::string(c.ending) == "success";
    EXPECT_EQ(endings, std::vector<std::string>{c.ending});
    EXPECT_EQ(Watched(), paid ? 1 : 0);
    // Nothing is left to grant at the next start, and the ticket can never pay again.
    RewardTickets::GrantUnsettled();
    EXPECT_EQ(Watched(), paid ? 1 : 0);
    // Earn refuses a settled ticket, so it succeeds just in the case with no reward event. It
    // stands last because there it stores a new ticket.
    EXPECT_EQ(RewardTickets::Earn(ticket, SongClaim(3)), c.rewardEvents == 0);
  }
}

TEST_F(RewardTicketsTest, StartUpGrantsWhatAKillCutOffOnceAndKeepsWhatDoesNotRead) {
  struct Case {
    const char* name;
    std::string stored;
    int watched;       // after the start-up
    bool keptAsItWas;  // the stored text is untouched
  };
  const std::string song = SongAdUnlock::ClaimArgument(kMode, kSong, 3);
  // Several texts leave out the settled list. It then counts as empty, and is written out once a
  // ticket is settled.
  const Case cases[] = {
      {"an earned song ad",
       R"({"earned":[{"ticket":"t1","claim":"song_ad_unlock","argument":")" + song + R"("}]})", 1, false},
      {"no claim (a revival)", R"({"earned":[{"ticket":"t1"}],"settled":[]})", 0, false},
      // A restored or hand-edited store: a ticket paid already, and one earned twice, pay no more than once.
      {"an earned ticket settled already",
       R"({"earned":[{"ticket":"t1","claim":"song_ad_unlock","argument":")" + song +
           R"("}],"settled":["t1"]})",
       0, false},
      {"one ticket earned twice",
       R"({"earned":[{"ticket":"t1","claim":"song_ad_unlock","argument":")" + song +
           R"("},{"ticket":"t1","claim":"song_ad_unlock","argument":")" + song + R"("}]})",
       1, false},
      {"an unknown claim", R"({"earned":[{"ticket":"t1","claim":"moon-gems","argument":"4"}]})", 0, true},
      {"a claim argument that does not read",
       R"({"earned":[{"ticket":"t1","claim":"song_ad_unlock","argument":"FreePlay|many|lantern-drift"}]})", 0,
       true},
      {"a ticket that does not read", R"({"earned":[{"ticket":7,"claim":"song_ad_unlock"}]})", 0, true},
      {"a text that is no ticket list", R"({"earned":"t1")", 0, true},
      {"earned lists as no list", R"({"earned":{"t1":1}})", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(RewardTickets::kPrefKey, c.stored);
    // The second start must find the ticket settled: a count of 2 would mean that it was paid
    // again.
    for (int start = 0; start < 2; ++start) {
      RewardTickets::GrantUnsettled();
      EXPECT_EQ(Watched(), c.watched) << "start " << start;
    }
    const std::string after = PlayerPrefs::GetString(RewardTickets::kPrefKey);
    if (c.keptAsItWas) {
      // A ticket that cannot be granted stays stored character for character, with its claim
      // neither dropped nor marked as settled.
      EXPECT_EQ(after, c.stored);
    } else {
      // The whole text is compared, so key order and spacing matter here. A ticket earned twice
      // ends up in the settled list once.
      EXPECT_EQ(after, R"({"earned":[],"settled":["t1"]})");
      EXPECT_FALSE(RewardTickets::Earn("t1", std::nullopt)) << "a settled ticket pays no more";
    }
  }
}

TEST_F(RewardTicketsTest, ANewTicketKeepsAnUnreadableStoreBesideIt) {
  const std::string broken = "{\"earned\":[{\"ticket\"";
  PlayerPrefs::SetString(RewardTickets::kPrefKey, broken);
  // The broken text cannot take another ticket, so Earn puts it under kUnreadablePrefKey and
  // begins a new list with t2. The start-up grant then pays t2, and with a threshold of 1 that
  // unlocks the song.
  ASSERT_TRUE(RewardTickets::Earn("t2", SongClaim(1)));
  EXPECT_EQ(PlayerPrefs::GetString(RewardTickets::kUnreadablePrefKey), broken);
  RewardTickets::GrantUnsettled();
  EXPECT_EQ(Watched(), 1);
  EXPECT_TRUE(PlayerDataStore::IsSongUnlocked(kMode, kSong, SongUnlockType::BY_COIN));
}

// An argument reads as mode, count and song, split at the first two bars. A later bar belongs to
// the song, so "FreePlay|2|dusk|chorus" counts for "dusk|chorus". The mode must match in case as
// well, which is why "Freeplay" is refused.
TEST(SongAdUnlockClaimTest, OnlyAWholeArgumentCountsItsAd) {
  struct Case {
    const char* argument;
    const char* song;  // counted, or null when refused
  };
  const Case cases[] = {
      {"FreePlay|2|lantern-drift", "lantern-drift"},
      {"FreePlay|2|dusk|chorus", "dusk|chorus"},
      {"", nullptr},
      {"FreePlay|2", nullptr},
      {"FreePlay|2|", nullptr},
      {"Freeplay|2|lantern-drift", nullptr},
      {"Sideways|2|lantern-drift", nullptr},
      {"FreePlay|-1|lantern-drift", nullptr},
      {"FreePlay|2x|lantern-drift", nullptr},
      {"FreePlay||lantern-drift", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(SongAdUnlock::GrantClaim(c.argument), c.song != nullptr);
    if (c.song) {
      EXPECT_EQ(PlayerDataStore::GetSongAdsWatched(kMode, c.song), 1);
    }
    if (!c.song) {
      // A refusal must also leave no trace: the song named in most of the bad arguments keeps a
      // count of 0.
      EXPECT_EQ(PlayerDataStore::GetSongAdsWatched(kMode, "lantern-drift"), 0);
    }
  }
  // The ad that completes the count unlocks the song.
  PlayerPrefs::DeleteAll();
  const std::string twoAds = SongAdUnlock::ClaimArgument(kMode, kSong, 2);
  ASSERT_TRUE(SongAdUnlock::GrantClaim(twoAds));
  // One ad of the two needed is counted, so the song is still locked; the second grant reaches the
  // threshold.
  EXPECT_FALSE(PlayerDataStore::IsSongUnlocked(kMode, kSong, SongUnlockType::BY_COIN));
  ASSERT_TRUE(SongAdUnlock::GrantClaim(twoAds));
  EXPECT_TRUE(PlayerDataStore::IsSongUnlocked(kMode, kSong, SongUnlockType::BY_COIN));
}

}  // namespace
}  // namespace tapline
