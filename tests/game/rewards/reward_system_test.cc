// The reward dispatcher: grants by kind, the popup queue drained one close at a time (closed by a real tap
// on the popup's button), new batches, the orientation's popup and rewards read from asset references.
#include "game/rewards/reward_system.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "game/catalogue/events/event_data_master.h"
#include "game/storage/player_data_store.h"
#include "tests/game/rewards/reward_world.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

// Drives the one dispatcher through real rewards and reads the results from the player store, the
// preference keys and the popup on screen. A grant is written as soon as a batch is handed in,
// while its popup entries wait in a queue that moves on one entry at each close. The tests
// therefore check amounts right after the call and texts only after the matching close.
// Preferences, the screen and the custom-content switch are global, so a loop over cases has to
// reset what the case before it left behind.
class RewardSystemTest : public RewardWorldTest {
 protected:
  ::testing::AssertionResult Close() {
    // Reports a missing popup as a failed assertion, so ASSERT_TRUE(Close()) stops the calling
    // test before it reads a popup that is not there.
    RewardReceivedPopup* popup = Shown();
    if (!popup) return ::testing::AssertionFailure() << "no popup shown";
    return engine::testing::Tap(*world_, *popup->GetGameObject(), "Shade/Box/BtnClose");
  }
};

TEST_F(RewardSystemTest, ABatchGrantsAllAtOnceAndShowsOnePopupPerCloseInOrder) {
  const int coinsBefore = PlayerDataStore::GetCoins();
  RewardData coins = Reward(RewardType::GET_COIN, 100);
  coins.icon = IconNamed("coin");
  RewardData tickets("spin-ticket", RewardType::GET_ITEM, 2);
  tickets.icon = IconNamed("ticket");
  tickets.description = "Spend it on a spin";
  // Placed between two rewards that do show, so that a kind which queues nothing is seen to leave
  // the order of the others intact.
  RewardData nothing = Reward(RewardType::UNLOCK_SONG_FREE_PLAY, 5);
  RewardSystem::Ins()->HandleReceivedRewards(Batch({coins, nothing, tickets}));
  Step();

  EXPECT_EQ(PlayerDataStore::GetCoins(), coinsBefore + 100);
  EXPECT_EQ(PlayerDataStore::GetGachaItemCount("spin-ticket"), 2)
      << "an empty named id grants the reward's own";
  RewardReceivedPopup* popup = Shown();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->container->ActiveSelf());
  EXPECT_EQ(popup->rewardIcon->GetSprite(), coins.icon.Get());
  EXPECT_EQ(popup->numText->Text(), "x100");
  // The coins have no description, so the guide line stays empty; the message text is empty
  // because this is the icon form.
  EXPECT_EQ(popup->guideText->Text(), "");
  EXPECT_EQ(popup->rewardText->Text(), "");

  ASSERT_TRUE(Close());
  popup = Shown();
  ASSERT_NE(popup, nullptr) << "the item follows on the close";
  EXPECT_EQ(popup->rewardIcon->GetSprite(), tickets.icon.Get());
  EXPECT_EQ(popup->numText->Text(), "x2");
  EXPECT_EQ(popup->guideText->Text(), "Spend it on a spin");

  ASSERT_TRUE(Close());
  EXPECT_EQ(Shown(), nullptr) << "the song kind queued nothing";
  // Asking for the next popup with an empty queue has to be harmless, and the coin check below
  // shows that showing and closing do not grant again.
  RewardSystem::Ins()->ShowRewardReceivedPopup();
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(PlayerDataStore::GetCoins(), coinsBefore + 100) << "closing grants nothing more";
}

TEST_F(RewardSystemTest, ANewBatchDropsTheUnseenEntriesButKeepsTheirGrants) {
  const int coinsBefore = PlayerDataStore::GetCoins();
  // The x10 entry opens at once and x20 waits behind it. Both amounts are already stored, which is
  // why the total below is 30 although x20 is dropped.
  RewardSystem::Ins()->HandleReceivedRewards(
      Batch({Reward(RewardType::GET_COIN, 10), Reward(RewardType::GET_COIN, 20)}));
  RewardData tickets("spin-ticket", RewardType::GET_ITEM, 3);
  // A named id replaces the reward's own id for the grant: gold-ticket gets the 3 and spin-ticket
  // stays at 0.
  tickets.specialRewardId = "gold-ticket";
  RewardSystem::Ins()->HandleReceivedReward(tickets);
  Step();

  EXPECT_EQ(PlayerDataStore::GetCoins(), coinsBefore + 30);
  EXPECT_EQ(PlayerDataStore::GetGachaItemCount("gold-ticket"), 3);
  EXPECT_EQ(PlayerDataStore::GetGachaItemCount("spin-ticket"), 0);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->numText->Text(), "x3") << "the open popup shows the new batch at once";
  ASSERT_TRUE(Close());
  EXPECT_EQ(Shown(), nullptr) << "the first batch's x20 never shows";

  // An empty batch opens nothing and leaves nothing queued.
  RewardSystem::Ins()->HandleReceivedRewards({});
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_TRUE(RewardSystem::Ins()->rewardPopupQueue.empty());
}

// Every kind under every value of the custom-content switch: which flag it writes and the form shown.
TEST_F(RewardSystemTest, EachKindGrantsByTheCustomContentSwitch) {
  // Each kind has exactly one piece to win, so a random draw can only pick that one and the key it
  // writes is known beforehand.
  dorvins_->characterResources = {Piece("pip")};
  selkas_->characterResources = {Piece("sela")};
  opponents_->characterResources = {Piece("grum")};
  notes_->collection = {Piece<CustomObjectResource>("ember")};
  touches_->collection = {Piece<CustomObjectResource>("spark")};
  combos_->collection = {Piece<CustomObjectResource>("bold")};
  bars_->collection = {Piece<CustomObjectResource>("vine")};
  comboTurns_->collection = {Piece<CustomObjectResource>("wave")};
  AddSong("hollow", "Hollow Drum");
  AddWeek("lantern", "Lantern Nights", 4, "tide");

  // Every key that any case may write. All of them are checked in each case, so a grant that
  // writes a second flag or the wrong prefix fails too. The first has no prefix, and the last ends
  // in the id that the reward of kind 13 carries itself.
  const std::vector<std::string> keys = {"UnlockCharacterpip",
                                         "SK-UnlockCharactersela",
                                         "OP-UnlockCharactergrum",
                                         "NOTE-UnlockCharacterember",
                                         "MAP-UnlockCharacterhollow",
                                         "SONG-UnlockCharacterhollow",
                                         "toucheffect-UnlockCharacterspark",
                                         "combotext-UnlockCharacterbold",
                                         "healthbar-UnlockCharactervine",
                                         "combotexteachturn-UnlockCharacterwave",
                                         "WeekUnlock-lantern-StoryMode",
                                         "PlayerCoin",
                                         "gachaItem_reward-13"};
  // The kind is a plain number so that values outside the reward kinds, such as 99 and -1, can be
  // listed too.
  struct Case {
    int kind;
    int offered;
    std::string key;  // the one key written; empty for none
    bool messageForm;
  };
  const int all = GameConfig::ENABLE_ALL, maps = GameConfig::CUSTOM_MAP_ENABLE,
            songs = GameConfig::CUSTOM_SONG_ENABLE, none = GameConfig::DISABLE_ALL;
  std::vector<Case> cases;
  // These kinds ignore the switch, so each is expected to give the same result under all four
  // values: 19 cases per value, 76 in all, plus the 8 below that depend on it.
  for (int offered : {all, maps, songs, none}) {
    for (int kind = 0; kind <= 5; ++kind) cases.push_back({kind, offered, "", false});
    cases.push_back({6, offered, keys[0], false});
    cases.push_back({7, offered, keys[1], false});
    cases.push_back({8, offered, keys[2], false});
    cases.push_back({9, offered, keys[3], false});
    cases.push_back({12, offered, keys[11], false});
    cases.push_back({13, offered, keys[12], false});
    cases.push_back({14, offered, keys[6], false});
    cases.push_back({15, offered, keys[7], false});
    cases.push_back({16, offered, keys[8], false});
    cases.push_back({17, offered, keys[10], true});
    cases.push_back({18, offered, keys[9], false});
    // Numbers that stand for no kind grant nothing and open no popup.
    cases.push_back({99, offered, "", false});
    cases.push_back({-1, offered, "", false});
  }
  // Backgrounds and custom music swap by the switch and keep their own kind (a message either way).
  cases.push_back({10, all, keys[4], true});
  cases.push_back({10, maps, keys[4], true});
  // With only songs offered, a background reward writes the SONG- key instead of the MAP- key;
  // with only maps offered, a music reward does the reverse. With both offered each writes its
  // own, and with neither nothing is granted.
  cases.push_back({10, songs, keys[5], true});
  cases.push_back({10, none, "", false});
  cases.push_back({11, all, keys[5], true});
  cases.push_back({11, songs, keys[5], true});
  cases.push_back({11, maps, keys[4], true});
  cases.push_back({11, none, "", false});

  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + ", switch " + std::to_string(c.offered));
    // Without this the key written by an earlier case would still be there and be counted against
    // this one.
    engine::PlayerPrefs::DeleteAll();
    GameConfig::CUSTOM_MAP_OR_SONG_ENABLE = c.offered;
    RewardSystem* system = RewardSystem::Ins();
    // A popup left open by the case before would make a kind that grants nothing look as if it had
    // shown something.
    if (RewardReceivedPopup* open = Shown()) open->GetGameObject()->SetActive(false);
    const RewardData reward = Reward(static_cast<RewardType>(c.kind), 1);
    system->HandleReceivedReward(reward);
    for (const std::string& key : keys) EXPECT_EQ(engine::PlayerPrefs::HasKey(key), key == c.key) << key;
    RewardReceivedPopup* popup = Shown();
    // A popup appears exactly when a key was written. This has to be fatal, since the checks below
    // read the popup.
    ASSERT_EQ(popup != nullptr, !c.key.empty());
    if (!popup) continue;
    EXPECT_EQ(popup->container->ActiveSelf(), !c.messageForm);
    EXPECT_EQ(popup->rewardText->Text().empty(), !c.messageForm);
    // Only coins and items carry an amount; an unlock leaves the number empty even though its num
    // is 1.
    const bool amount = c.kind == 12 || c.kind == 13;
    EXPECT_EQ(popup->numText->Text(), amount ? "x1" : "");
  }
}

// Amounts are used as they come, a negative one too, but a sum past the 32-bit range stops at its end.
TEST_F(RewardSystemTest, AmountsAddAsTheyComeAndStopAtTheEndsOfTheRange) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Case {
    int stored;
    int num;
    int expected;
  };
  // Stored 100 with -300 gives -200, so there is no floor at zero. Stored 100 with the largest int
  // would pass the range and stays at the largest int, and the smallest int less 1 stays where it
  // is.
  const Case cases[] = {{100, -30, 70},     {100, -300, -200}, {100, kMax, kMax},
                        {kMax, kMax, kMax}, {-10, kMin, kMin}, {kMin, -1, kMin}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.num));
    PlayerDataStore::SetCoins(c.stored);
    PlayerDataStore::SetGachaItemCount("spin-ticket", c.stored);
    RewardData tickets("spin-ticket", RewardType::GET_ITEM, c.num);
    // The popup of the previous case may still be open: a new batch replaces what it shows and
    // drops the waiting ticket entry, so no close is needed between cases.
    RewardSystem::Ins()->HandleReceivedRewards(Batch({Reward(RewardType::GET_COIN, c.num), tickets}));
    EXPECT_EQ(PlayerDataStore::GetCoins(), c.expected);
    EXPECT_EQ(PlayerDataStore::GetGachaItemCount("spin-ticket"), c.expected);
    ASSERT_NE(Shown(), nullptr);
    // The popup shows the amount of the reward, not the change in the store: x-30 for -30, and the
    // full number even where the sum was cut off.
    EXPECT_EQ(Shown()->numText->Text(), "x" + std::to_string(c.num));
  }
}

TEST_F(RewardSystemTest, EachOrientationMakesItsOwnPopupOnceWhenFirstNeeded) {
  RewardSystem* system = RewardSystem::Ins();
  // Neither popup exists until a reward needs one.
  EXPECT_FALSE(system->rewardReceivedPopup || system->rewardReceivedLandscapePopup);
  engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeRight);
  system->HandleReceivedReward(Reward(RewardType::GET_COIN, 5));
  Step();
  ASSERT_TRUE(system->rewardReceivedLandscapePopup);
  EXPECT_FALSE(system->rewardReceivedPopup);
  EXPECT_EQ(Shown(), system->rewardReceivedLandscapePopup.Get());
  RewardReceivedPopup* landscape = system->rewardReceivedLandscapePopup.Get();

  // The entry waiting behind the open one picks its popup when it is shown.
  system->HandleReceivedRewards(Batch({Reward(RewardType::GET_COIN, 6), Reward(RewardType::GET_COIN, 7)}));
  engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
  // Hiding a popup brings up the next entry. The screen is portrait by now, so x7 makes the
  // portrait popup instead of reusing the landscape one.
  landscape->Hide();
  ASSERT_TRUE(system->rewardReceivedPopup);
  EXPECT_EQ(Shown(), system->rewardReceivedPopup.Get());
  EXPECT_EQ(Shown()->numText->Text(), "x7");
  EXPECT_EQ(system->rewardReceivedPopup->GetTransform()->Parent(), system->GetTransform());

  engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
  system->HandleReceivedReward(Reward(RewardType::GET_COIN, 8));
  EXPECT_EQ(system->rewardReceivedLandscapePopup.Get(), landscape) << "made once";
  EXPECT_EQ(RewardSystem::Ins(), system) << "one dispatcher";

  // The shape decides, as for every landscape layout: a window sized wide keeps its portrait orientation.
  engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
  engine::Screen::SetResolution(640, 360);
  EXPECT_EQ(system->GetRewardReceivedPopup(), landscape);
}

TEST_F(RewardSystemTest, RewardsOfReferencesKeepsTheRewardsAndLogsTheRest) {
  RewardData coins = Reward(RewardType::GET_COIN, 40);
  // A data asset of another type, which a list of references can hold; its name has to appear in
  // the error log so the wrong entry can be found.
  EventDataMaster notAReward;
  notAReward.SetName("lantern-festival");
  const std::vector<engine::Ref<engine::DataAsset>> references = {engine::Ref<engine::DataAsset>(&notAReward),
                                                                  engine::Ref<engine::DataAsset>(),
                                                                  engine::Ref<engine::DataAsset>(&coins)};
  std::vector<const IReward*> rewards;
  {
    engine::LogCapture log;
    rewards = RewardsOf(references);
    EXPECT_TRUE(log.Contains("lantern-festival", engine::LogLevel::kError));
  }
  ASSERT_EQ(rewards.size(), 1u);
  // The result points at the caller's own reward and not at a copy, so the asset has to outlive
  // the list.
  EXPECT_EQ(rewards[0], &coins);
  const int coinsBefore = PlayerDataStore::GetCoins();
  RewardSystem::Ins()->HandleReceivedRewards(rewards);
  EXPECT_EQ(PlayerDataStore::GetCoins(), coinsBefore + 40);
}

}  // namespace
}  // namespace tapline::testing
