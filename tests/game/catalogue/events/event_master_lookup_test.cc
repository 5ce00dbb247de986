/*
 * Checks which timed events count as active at a given device time, how lookups choose among them,
 * and how rewards are received and stored. The lookup tests put masters in a list that the lookup
 * reaches through a callback, so masters added after its construction are still seen. Time comes
 * from a second callback that reads a field of the fixture, and a test moves the clock by
 * assigning that field. The reward tests need neither: they call the event's data directly and
 * then look at the flags left in the player preferences.
 */
#include "game/catalogue/events/event_master_lookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/events/event_data.h"
#include "game/core/game_config.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::DateTime;
using testing::ConfigOverride;

// Masters on an injected device clock at 07/04/2024 09:30:00PM.
class EventLookupTest : public engine::testing::WorldTest {
 protected:
  EventLookupTest() {
    // The callback reads device_ at each call, so a later assignment to device_ takes effect at
    // the next lookup.
    GameClock::SetDeviceClock([this] { return device_; });
  }
  // The clock callback and the debug flag are static state that outlives the fixture. A callback
  // left in place would read device_ of a destroyed object.
  ~EventLookupTest() override {
    GameClock::SetDeviceClock(nullptr);
    PlayerDataStore::IsDebugMode = false;
  }

  // Each master is allocated on its own, so the returned reference and the pointers in masters_
  // stay valid while owned_ grows.
  EventDataMaster& Add(std::string id, std::string start, std::string end) {
    auto& master = *owned_.emplace_back(std::make_unique<EventDataMaster>());
    master.eventId = std::move(id);
    master.startTime = std::move(start);
    master.endTime = std::move(end);
    masters_.emplace_back(&master);
    return master;
  }

  std::vector<std::string> ActiveIds() const {
    std::vector<std::string> ids;
    for (const EventDataMaster* master : lookup_.GetActiveEvents()) ids.push_back(master->eventId);
    return ids;
  }

  DateTime device_ = DateTime::FromParts(2024, 7, 4, 21, 30).Value();
  std::vector<std::unique_ptr<EventDataMaster>> owned_;
  std::vector<engine::Ref<EventDataMaster>> masters_;
  // Hands out the address of masters_, not a copy, so inserting into the list in mid-test is
  // visible to the next lookup.
  EventMasterLookup lookup_{[this] { return &masters_; }};
};

TEST(EventTimePattern, ReadsOnlyTheTwelveHourFormExactly) {
  struct Row {
    const char* text;
    std::optional<DateTime> time;
  };
  const auto at = [](int h, int m, int s) { return DateTime::FromParts(2024, 7, 4, h, m, s).Value(); };
  // Rows with a value must parse and rows with {} must be refused. Twelve AM is hour 0 and twelve
  // PM hour 12; lower-case "am" is accepted, while a space before PM, a one-digit hour, missing
  // seconds or hour 13 is not.
  for (const Row& row :
       {Row{"07/04/2024 09:30:00PM", at(21, 30, 0)}, Row{"07/04/2024 12:00:00AM", at(0, 0, 0)},
        Row{"07/04/2024 12:00:00PM", at(12, 0, 0)}, Row{"07/04/2024 09:30:05am", at(9, 30, 5)},
        Row{"07/04/2024 09:30:00 PM", {}}, Row{"07/04/2024 21:30:00", {}}, Row{"07/04/2024 9:30:00PM", {}},
        Row{"2024-07-04T21:30:00", {}}, Row{"07/04/2024 13:30:00PM", {}}, Row{"07/04/2024 09:30PM", {}},
        Row{"", {}}}) {
    EXPECT_EQ(EventMasterLookup::ParseEventTime(row.text), row.time) << row.text;
  }
}

TEST_F(EventLookupTest, StartIsInclusiveEndExclusiveAndBadTimesNeverActivate) {
  Add("open", "", "");
  Add("startsNow", "07/04/2024 09:30:00PM", "");
  Add("endsNow", "", "07/04/2024 09:30:00PM");
  Add("inside", "07/01/2024 12:00:00AM", "07/05/2024 12:00:00AM");
  Add("backwards", "07/05/2024 12:00:00AM", "07/01/2024 12:00:00AM");
  // Start and end both equal the current time: the inclusive start admits it, the exclusive end
  // rules it out, so such an event is never active.
  Add("empty", "07/04/2024 09:30:00PM", "07/04/2024 09:30:00PM");
  // A time in the 24-hour form fails to parse, and the event is left out instead of being treated
  // as having no start.
  Add("badStart", "07/04/2024 21:30", "");
  Add("badEnd", "", "someday");
  engine::LogCapture log;
  EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"open", "startsNow", "inside"}));
  EXPECT_TRUE(log.Contains("'07/04/2024 21:30'", engine::LogLevel::kError));
  EXPECT_TRUE(log.Contains("'someday'", engine::LogLevel::kError));
  // Emptied so that only what the second lookup logs can fail the check below.
  log.Clear();
  lookup_.GetActiveEvents();
  EXPECT_FALSE(log.Contains("is not", engine::LogLevel::kError)) << "each bad time is reported once";
}

TEST_F(EventLookupTest, FindersTakeTheFirstActiveMatchInListOrder) {
  // Ended at 21:00, half an hour before the fixture's 21:30, so the first "fest" in the list must
  // not win.
  Add("fest", "", "07/04/2024 09:00:00PM").eventWeeksData = {{"old"}};
  Add("fest", "", "").eventWeeksData = {{"w1"}, {"w2"}};
  Add("fest", "", "").eventWeeksData = {{"w1"}};
  Add("other", "07/04/2024 10:00:00PM", "").eventWeeksData = {{"later"}};
  EXPECT_EQ(lookup_.FindActiveEventById("fest"), owned_[1].get()) << "the ended one is passed over";
  EXPECT_EQ(lookup_.FindActiveEventById("Fest"), nullptr);
  // Add leaves eventType at its default, so this also shows that the default is REGULAR.
  EXPECT_EQ(lookup_.FindActiveEventByType(TimedEventType::REGULAR), owned_[1].get());
  EXPECT_EQ(lookup_.FindActiveEventByType(static_cast<TimedEventType>(7)), nullptr);
  // Weeks follow list order and repeats are kept: "w1" comes from both active "fest" masters.
  // "later" is absent because its event starts at 22:00.
  EXPECT_EQ(lookup_.GetActiveEventWeekIds(), (std::vector<std::string>{"w1", "w2", "w1"}));
  EXPECT_EQ(EventMasterLookup::GetEventKey(TimedEventType::REGULAR), "event_REGULAR");
  EXPECT_EQ(EventMasterLookup::GetEventKey(static_cast<TimedEventType>(7)), "event_7");

  masters_.insert(masters_.begin(), engine::Ref<EventDataMaster>());
  EXPECT_EQ(lookup_.GetActiveEvents().size(), 2u) << "a missing entry is skipped";
}

TEST_F(EventLookupTest, TheSwitchAtZeroReadsNothing) {
  Add("fest", "", "");
  // Its start cannot be parsed and would be logged as an error, so the empty log at the end shows
  // that no event time was read.
  Add("bad", "never", "");
  ConfigOverride<int> off(GameConfig::EVENT_SYSTEM_ENABLE, 0);
  bool clockRead = false;
  // Replaces the fixture's clock with one that records being read.
  GameClock::SetDeviceClock([&] {
    clockRead = true;
    return device_;
  });
  engine::LogCapture log;
  EXPECT_TRUE(lookup_.GetActiveEvents().empty());
  EXPECT_EQ(lookup_.FindActiveEventById("fest"), nullptr);
  EXPECT_EQ(lookup_.FindActiveEventByType(TimedEventType::REGULAR), nullptr);
  lookup_.SetCurrentEvent("fest");
  EXPECT_EQ(lookup_.currentEvent(), nullptr);
  EXPECT_FALSE(clockRead);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EventLookupTest, TheCurrentEventIsSetOnlyByAnActiveRegularOneAndNeverCleared) {
  EventDataMaster& spring = Add("spring", "", "07/05/2024 12:00:00AM");
  Add("summer", "", "07/04/2024 09:00:00PM");
  // Active at this time, so only its type can keep it from becoming the current event.
  Add("odd", "", "").eventType = static_cast<TimedEventType>(3);
  lookup_.SetCurrentEvent("spring");
  ASSERT_EQ(lookup_.currentEvent(), &spring);
  // Each id fails for a different reason: already ended, not of the regular type, not in the list.
  for (const char* id : {"summer", "odd", "unknown"}) {
    lookup_.SetCurrentEvent(id);
    EXPECT_EQ(lookup_.currentEvent(), &spring) << id;
  }
  device_ = device_.AddDays(2);
  EXPECT_EQ(lookup_.FindActiveEventById("spring"), nullptr);
  EXPECT_EQ(lookup_.currentEvent(), &spring) << "its end passing does not clear it";
}

TEST_F(EventLookupTest, ATurnedBackClockReopensNoEndedEventButDebugTimeDoes) {
  Add("fest", "", "07/05/2024 12:00:00AM");
  EXPECT_NE(lookup_.FindActiveEventById("fest"), nullptr);
  device_ = device_.AddDays(2);
  // The device clock is seen only when its callback runs, so this lookup at 07/06 is what lets the
  // later date be noticed before the clock goes back to 07/04.
  EXPECT_EQ(lookup_.FindActiveEventById("fest"), nullptr);
  device_ = device_.AddDays(-2);
  EXPECT_EQ(lookup_.FindActiveEventById("fest"), nullptr) << "the clock set back: still ended";

  PlayerDataStore::IsDebugMode = true;
  EXPECT_NE(lookup_.FindActiveEventById("fest"), nullptr) << "debug time applies unchanged";
  // Debug time becomes 07/07, past the end at the start of 07/05, while device_ stays at 07/04.
  GameClock::SetDebugNow(device_.AddDays(3));
  EXPECT_EQ(lookup_.FindActiveEventById("fest"), nullptr) << "and its offset too";
  // The fixture's destructor resets the debug flag but not this offset, which would otherwise
  // carry over into later tests.
  GameClock::ClearDebugOffset();
}

class EventRewardTest : public engine::testing::WorldTest {
 protected:
  static EventReward Reward(int week, EventRewardType type, std::string id) {
    EventReward reward;
    reward.weekIndex = week;
    reward.rewardType = type;
    reward.rewardId = std::move(id);
    return reward;
  }
};

TEST_F(EventRewardTest, AReceiptMarksTheWholeWeekAndUnlocksEachItemInItsCollection) {
  EventData data;
  data.eventId = "fest";
  data.listEventReward = {
      Reward(0, EventRewardType::MyCharacter, "mira"), Reward(1, EventRewardType::Selka, "pip"),
      Reward(0, EventRewardType::ArrowTheme, "glass"), Reward(1, EventRewardType::OpponentCharacter, "rook")};
  // The only setting is at list position 0 but carries week index 1, so the lookups at the end
  // show that the index decides, not the position.
  data.listWeekSetting = {{1, "Second", DifficultMode::hard}};
  EXPECT_TRUE(data.GetRewardsOfWeek(2).empty());
  data.ReceiveReward(2);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("fest_reward_2")) << "a week without rewards writes nothing";

  EXPECT_FALSE(data.listEventReward[0].IsReceived("fest"));
  // Receiving "mira" sets the flag of week 0, which "glass" shares. "glass" then reads as received
  // although its own unlock key is not written.
  data.ReceiveReward(data.listEventReward[0]);
  EXPECT_TRUE(data.listEventReward[2].IsReceived("fest")) << "one flag per week";
  EXPECT_FALSE(data.listEventReward[2].IsReceived("other")) << "another event id sees no receipt";
  EXPECT_FALSE(data.listEventReward[1].IsReceived("fest"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("UnlockCharactermira"), 1);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("NOTE-UnlockCharacterglass"));

  // Given a week number, the call receives every reward of that week: one flag for the week and an
  // unlock key for both "pip" and "rook", with a prefix that depends on the reward type.
  data.ReceiveReward(1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("fest_reward_1"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SK-UnlockCharacterpip"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("OP-UnlockCharacterrook"), 1);

  ASSERT_NE(data.GetWeekSetting(1), nullptr);
  EXPECT_EQ(data.GetWeekSetting(1)->weekName, "Second");
  EXPECT_EQ(data.GetWeekSetting(0), nullptr);
}

TEST_F(EventRewardTest, AnUnknownRewardTypeIsLoggedAndChangesNothing) {
  EventData data;
  data.eventId = "fest";
  data.listEventReward = {Reward(0, static_cast<EventRewardType>(9), "ghost")};
  engine::LogCapture log;
  data.ReceiveReward(0);
  EXPECT_TRUE(log.Contains("unknown type 9", engine::LogLevel::kError));
  // The week's flag must stay unset as well, otherwise the reward would read as received with
  // nothing unlocked.
  EXPECT_FALSE(data.listEventReward[0].IsReceived("fest"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("UnlockCharacterghost"));
}

}  // namespace
}  // namespace tapline
