/*
 * Checks which description a reward shows for the current language, and how rewards, reward lists
 * and event weeks are built from JSON documents. The fixture registers the reward content before a
 * test starts and puts the global language switch back afterwards. The document test works in
 * order: single rewards are read and registered under a path, then a list and an event week refer
 * to them by that path. Both must end up pointing at the same reward object.
 */
#include "game/rewards/reward_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/data_assets.h"
#include "game/catalogue/events/event_data_master.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/rewards/list_reward_data.h"
#include "game/scenes/reward_content.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class RewardDataTest : public engine::testing::WorldTest {
 protected:
  RewardDataTest() { RegisterRewardContent(); }
  // The switch is a static that the description test overwrites; without this, later tests would
  // run with its last value.
  ~RewardDataTest() override { GameConfig::SETTING_LANGUAGE_ENABLE = savedSwitch_; }

 private:
  // Initialised when the fixture is built, before a test body can change the switch.
  int savedSwitch_ = GameConfig::SETTING_LANGUAGE_ENABLE;
};

TEST_F(RewardDataTest, DescriptionTakesTheLanguagesEntryEvenEmptyElseTheDefault) {
  // The language is an index into descriptions: 1 picks the second entry, while 2 and 5 lie past
  // the end of two entries and fall back to the default. An empty entry still counts as an entry,
  // and with localisation 0 the list is ignored.
  struct Case {
    int localisation;
    int language;
    std::vector<std::string> descriptions;
    std::string expected;
  };
  const Case cases[] = {
      {1, 1, {"Muenzen", "Coins for you"}, "Coins for you"},
      {1, 5, {"Muenzen", "Coins for you"}, "default text"},
      {1, 0, {"", "Coins for you"}, ""},
      {1, 2, {"a", "b"}, "default text"},
      {1, 0, {}, "default text"},
      {0, 1, {"Muenzen", "Coins for you"}, "default text"},
  };
  for (const Case& c : cases) {
    GameConfig::SETTING_LANGUAGE_ENABLE = c.localisation;
    SettingsStore::SetCurrentLanguage(c.language);
    RewardData reward("coins-100", RewardType::GET_COIN, 100);
    reward.title = "Pocket of coins";
    reward.description = "default text";
    reward.descriptions = c.descriptions;
    // Read through the interface, so the check covers what code that knows just an IReward would
    // get.
    const IReward& seen = reward;
    EXPECT_EQ(seen.Description(), c.expected)
        << "localisation " << c.localisation << ", language " << c.language;
    EXPECT_EQ(seen.Title(), "Pocket of coins") << "the title is the same in every language";
  }
}

// A list asset names its rewards by path; kinds read by name or by number; an event week carries its
// rewards as plain asset references.
TEST_F(RewardDataTest, DocumentsReadRewardsListsAndEventWeeks) {
  auto coins = engine::DataAssets::FromJson(
      {{"$type", "RewardData"}, {"id", "coins-50"}, {"rewardType", "GET_COIN"}, {"num", 50}});
  ASSERT_TRUE(coins) << coins.ErrorMessage();
  // This one gives its kind as a number where the one above uses a name; 13 must read as GET_ITEM,
  // which the list check below confirms.
  auto item = engine::DataAssets::FromJson({{"$type", "RewardData"},
                                            {"id", "spin-ticket"},
                                            {"rewardType", 13},
                                            {"num", 2},
                                            {"specialRewardId", ""}});
  ASSERT_TRUE(item) << item.ErrorMessage();
  // Both rewards have to be registered before the list is read, because its entries name these
  // paths. The values are moved out, so coins and item are not used again.
  RegisterResource("rewards/test/coins-50", std::move(coins).Value());
  RegisterResource("rewards/test/spin-ticket", std::move(item).Value());

  auto list = engine::DataAssets::FromJson(
      {{"$type", "ListRewardData"},
       {"listRewardData", {{{"asset", "rewards/test/spin-ticket"}}, {{"asset", "rewards/test/coins-50"}}}}});
  ASSERT_TRUE(list) << list.ErrorMessage();
  // A plain pointer into the asset that list still owns; list has to stay alive up to the last
  // comparison.
  const auto* rewards = dynamic_cast<const ListRewardData*>(list.Value().get());
  ASSERT_NE(rewards, nullptr);
  ASSERT_EQ(rewards->listRewardData.size(), 2u);
  ASSERT_TRUE(rewards->listRewardData[0] && rewards->listRewardData[1]);
  // The list keeps the document's order, not the order of registration: the ticket was registered
  // second but comes first.
  EXPECT_EQ(rewards->listRewardData[0]->Type(), RewardType::GET_ITEM);
  EXPECT_EQ(rewards->listRewardData[0]->Num(), 2);
  EXPECT_EQ(rewards->listRewardData[1]->Id(), "coins-50");
  EXPECT_EQ(rewards->listRewardData[1]->Type(), RewardType::GET_COIN);

  // The event type is registered here, ahead of the read, so that its "$type" name can be
  // resolved.
  engine::DataAssets::RegisterType<EventDataMaster>();
  auto event = engine::DataAssets::FromJson({{"$type", "EventDataMaster"},
                                             {"eventWeeksData",
                                              {{{"weekId", "lantern-week"},
                                                {"weekName", "Lantern Nights"},
                                                {"gameDifficultMode", "hard"},
                                                {"rewards", {{{"asset", "rewards/test/coins-50"}}}}}}}});
  ASSERT_TRUE(event) << event.ErrorMessage();
  // The reference cast throws if the document gave another type, and at(0) throws if no week was
  // read, so either ends the test here. The week belongs to event, which must outlive the
  // reference.
  const auto& week = dynamic_cast<const EventDataMaster&>(*event.Value()).eventWeeksData.at(0);
  EXPECT_EQ(week.weekName, "Lantern Nights");
  EXPECT_EQ(week.gameDifficultMode, DifficultMode::hard);
  ASSERT_EQ(week.rewards.size(), 1u);
  // Compares addresses, not contents: the list and the week must share one reward and not hold
  // equal copies.
  EXPECT_EQ(week.rewards[0].Get(), rewards->listRewardData[1].Get()) << "one shared asset per path";
}

}  // namespace
}  // namespace tapline
