// The week-event screen and the event tile over events of the test's own, on the built-in catalogue's weeks
// and an injected device clock: the play button's choice between receiving and playing for each stored
// week, the list's scroll, and when the tile shows.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/game_config.h"
#include "game/menus/events/event_controller.h"
#include "game/menus/events/regular_event_button_controller.h"
#include "game/menus/events/week_event_items.h"
#include "game/net/remote/remote_config.h"
#include "game/rewards/reward_data.h"
#include "game/rewards/reward_system.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// The id that ties the helpers together: AddEvent gives it to the event, OpenScreen makes it
// current, and the stored keys for the unlocked week and for a received week both start with it.
constexpr const char* kEvent = "harbour-nights";

// The helpers are meant to run in one order: AddEvent puts the event in the catalogue, StoreWeek
// writes the progress, OpenScreen loads the screen over both, and TapPlay acts on it. A stored
// week n stands for weeks 0 to n-1 cleared and week n current.
class EventScreenTest : public testing::SceneSwitchTest {
 protected:
  // Stored preferences would carry coins and receipts from one test into the next, so they are
  // wiped before the home scene opens. The clock callback reads device_ at each call, so a test
  // moves time by assigning that member.
  EventScreenTest() {
    engine::PlayerPrefs::DeleteAll();
    GameClock::SetDeviceClock([this] { return device_; });
    Open(SceneController::SCENE_HOME);
    Step(2);
  }
  // The callback holds this fixture's address, so it is taken out before the fixture goes away.
  ~EventScreenTest() override { GameClock::SetDeviceClock(nullptr); }

  // An event of `weeks` weeks over the catalogue's week1 and week2 in turn, each worth 50 coins unless
  // listed in `withoutRewards`, put before the shipped event.
  EventDataMaster& AddEvent(int weeks, std::vector<int> withoutRewards = {}, std::string start = "",
                            std::string end = "") {
    EventDataMaster& event = events_.emplace_back();
    event.eventId = kEvent;
    event.eventName = "Harbour Nights";
    event.eventDescription = "Songs by the water";
    event.startTime = std::move(start);
    event.endTime = std::move(end);
    // Weeks alternate: 0 is week1 on hard, 1 is week2 on hell, 2 is week1 on hard again. The tests
    // work out the expected difficulty from whether the index is even, so this pattern and their
    // checks must change together.
    for (int i = 0; i < weeks; ++i) {
      EventWeekData week;
      week.weekId = i % 2 == 0 ? "week1" : "week2";
      week.weekName = "Pier " + std::to_string(i);
      week.gameDifficultMode = i % 2 == 0 ? DifficultMode::hard : DifficultMode::hell;
      // A listed index keeps an empty reward list. The other weeks point at the same coins_ asset,
      // so receiving one of them adds 50.
      if (std::find(withoutRewards.begin(), withoutRewards.end(), i) == withoutRewards.end())
        week.rewards.emplace_back(&coins_);
      event.eventWeeksData.push_back(std::move(week));
    }
    auto& masters = LevelController::ins->songData->eventDataMasters;
    // Inserting at the front puts the newest event ahead of an earlier one with the same id that
    // is still in the list. The list refers to the element in events_ and does not own it.
    masters.insert(masters.begin(), engine::Ref<EventDataMaster>(&event));
    return event;
  }
  // The key is the event id and the suffix with nothing between them. Call this before OpenScreen,
  // which builds the rows from the stored week.
  static void StoreWeek(int week) {
    engine::PlayerPrefs::SetInt(std::string(kEvent) + "current-week-unlock", week);
  }
  // The screen opened on the event, as the tile does.
  EventController* OpenScreen() {
    // The current event is chosen before the scene opens, because the screen has no other way here
    // to learn which event to show. The three steps let it start and build its rows.
    LevelController::ins->eventService.SetCurrentEvent(kEvent);
    Open(SceneController::SCENE_EVENT_REGULAR);
    Step(3);
    return engine::FindObjectOfType<EventController>();
  }
  // One tap on Play: "received" when it paid the week before, "played" when a song started.
  std::string TapPlay() {
    // The coin balance is what tells a receipt from a song start, so it is read before the tap. A
    // week whose rewards pay no coins could not be recognised as received this way.
    const int coins = PlayerDataStore::GetCoins();
    EXPECT_TRUE(engine::testing::Tap(*world_, "BtnNext"));
    if (PlayerDataStore::GetCoins() != coins) {
      // Several popups may be queued, so they are closed until none is found. Otherwise one would
      // still be open when the next tap on Play comes.
      while (engine::GameObject* ok =
                 engine::GameObject::Find("RewardSystem/RewardReceivedPopup/Shade/Box/BtnClose"))
        EXPECT_TRUE(engine::testing::Tap(*world_, ok));
      return "received";
    }
    // A song start takes a while to reach the game scene, hence the wait of up to 900 frames. The
    // answer "nothing" is given after that whole wait.
    return StepUntilScene(SceneController::SCENE_GAME, 900) > 0 ? "played" : "nothing";
  }

  // Eight in the evening: the tile test's event, which ends at midnight, has four hours left. The
  // member is not constant because the clock callback returns whatever it holds now.
  DateTime device_ = DateTime::ParseExact("08/20/2026 20:00:00", "MM/dd/yyyy HH:mm:ss").Value();
  RewardData coins_{"coins-50", RewardType::GET_COIN, 50};
  // Owns the events the catalogue refers to. A deque's emplace_back leaves references to existing
  // elements valid, where a growing vector would move them and break both the catalogue's
  // references and the one AddEvent returned.
  std::deque<EventDataMaster> events_;
};

// Play first looks at the week before the current one. With 2 stored, week 1 is cleared and
// unpaid, so the first tap pays 50 coins and the second starts week 2. With 4 stored of 4, week 3
// is paid and the song then comes from week 0.
TEST_F(EventScreenTest, PlayReceivesTheWeekJustClearedOnceAndOtherwisePlaysTheCurrentWeek) {
  struct Case {
    const char* name;
    int weeks, stored;
    std::vector<int> withoutRewards;
    std::vector<std::string> taps;
    int playedWeek;  // the current week once a song started
  };
  // The cases without rewards show that an empty week is passed over: with 4 stored and week 3
  // empty, the first tap already plays. With 6 stored of 4 weeks, there is still one receipt and
  // then week 0.
  const Case cases[] = {
      {"week 0", 4, 0, {}, {"played"}, 0},
      {"week 2 after week 1", 4, 2, {}, {"received", "played"}, 2},
      {"past the last week", 4, 4, {}, {"received", "played"}, 0},
      {"past the last week without its rewards", 4, 4, {3}, {"played"}, 0},
      {"a stored week past a shortened list", 4, 6, {}, {"received", "played"}, 0},
      {"week 1 after a week without rewards", 4, 1, {0}, {"played"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the preferences drops the coins and receipts of the case before, since the cases
    // share one event id. The home scene is opened afresh before the next event is added.
    engine::PlayerPrefs::DeleteAll();
    Open(SceneController::SCENE_HOME);
    Step(2);
    AddEvent(c.weeks, c.withoutRewards);
    StoreWeek(c.stored);
    engine::LogCapture log;
    ASSERT_NE(OpenScreen(), nullptr);
    // The warning is for a stored week beyond the list: 6 of 4 warns, while 4 of 4 is the normal
    // state after the last week is cleared and stays quiet.
    EXPECT_EQ(log.Contains("outside its", engine::LogLevel::kWarning), c.stored > c.weeks);
    // A wrong answer stops the test, since a later tap needs the screen the earlier one should
    // have left: after "played" the event screen is gone.
    for (const std::string& expected : c.taps) ASSERT_EQ(TapPlay(), expected);
    const LevelController& level = *LevelController::ins;
    EXPECT_EQ(level.currentWeek, c.playedWeek);
    EXPECT_EQ(level.gameMode, GameMode::EventMode);
    EXPECT_EQ(level.gameDifficultMode, c.playedWeek % 2 == 0 ? DifficultMode::hard : DifficultMode::hell);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(kEvent) + "current-week-unlock"), c.stored)
        << "the stored week is left as it was";
  }
}

// With 2 stored of 3, weeks 0 and 1 can be received and week 2 is current. Only week 1's row is
// tapped, so week 0 stays unpaid to the end, and Play starts a song all the same: it asks about
// the week just before the current one.
TEST_F(EventScreenTest, ARewardRowPaysOnceAndThePlayButtonThenPlays) {
  AddEvent(3);
  StoreWeek(2);
  EventController* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  std::vector<WeekEventRewardRegularItemUI*> rows;
  // The holder lists the last week first, so inserting at the front makes rows[i] the reward row
  // of week i. Week rows among the children are skipped by the component check.
  for (engine::Transform* child : screen->tListHolder->Children())
    if (auto* row = child->GetGameObject()->GetComponent<WeekEventRewardRegularItemUI>())
      rows.insert(rows.begin(), row);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[0]->IsTappable());
  EXPECT_TRUE(rows[1]->IsTappable());
  EXPECT_FALSE(rows[2]->IsTappable()) << "the current week is not cleared yet";
  const int coins = PlayerDataStore::GetCoins();
  ASSERT_TRUE(engine::testing::Tap(*world_, rows[1]->GetGameObject()));
  EXPECT_EQ(PlayerDataStore::GetCoins(), coins + 50);
  EXPECT_FALSE(rows[1]->IsTappable());
  EXPECT_EQ(rows[1]->bg->GetColor(), WeekEventColors::kCleared);
  // The popups are closed first, so that the failing tap below is down to the row itself and not
  // to something lying over it.
  while (engine::GameObject* ok =
             engine::GameObject::Find("RewardSystem/RewardReceivedPopup/Shade/Box/BtnClose"))
    ASSERT_TRUE(engine::testing::Tap(*world_, ok));
  EXPECT_FALSE(engine::testing::Tap(*world_, rows[1]->GetGameObject())) << "a second tap finds no button";
  EXPECT_EQ(TapPlay(), "played") << "week 1's rewards are already received";
  EXPECT_EQ(PlayerDataStore::GetCoins(), coins + 50);
}

// With 1 stored of 3, the three weeks cover the three states: week 0 cleared, week 1 current, week
// 2 ahead. Week 2 has no rewards, so there are three week rows and two reward rows.
TEST_F(EventScreenTest, RowsShowTheirWeeksStateDifficultyConnectorAndRewards) {
  // The portrait size is set before the screen opens, so the rows are laid out for it from the
  // start.
  engine::Screen::SetResolution(360, 640);
  AddEvent(3, {2});  // the last week has no rewards
  StoreWeek(1);
  // Week 1's rewards marked received in an earlier run of the same event id.
  PlayerDataStore::SetEventRewardReceived(kEvent, "week2", 1);
  EventController* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  std::vector<WeekEventRegularItemUI*> weeks;
  std::vector<WeekEventRewardRegularItemUI*> rewards;
  for (engine::Transform* child : screen->tListHolder->Children()) {
    if (auto* week = child->GetGameObject()->GetComponent<WeekEventRegularItemUI>())
      weeks.insert(weeks.begin(), week);
    if (auto* row = child->GetGameObject()->GetComponent<WeekEventRewardRegularItemUI>())
      rewards.insert(rewards.begin(), row);
  }
  ASSERT_EQ(weeks.size(), 3u);
  ASSERT_EQ(rewards.size(), 2u);
  struct Look {
    engine::Color bg;
    bool finished, next, hard, hell;
  };
  // One entry for each week in order. The difficulty marks follow AddEvent's alternation, and the
  // connector is missing from week 2 because neither a reward row nor another week comes after it.
  const Look looks[] = {{WeekEventColors::kCleared, true, true, true, false},
                        {WeekEventColors::kCurrent, false, true, false, true},
                        {WeekEventColors::kAhead, false, false, true, false}};
  for (size_t i = 0; i < weeks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(weeks[i]->txtName->Text(), "PIER " + std::to_string(i));
    EXPECT_EQ(weeks[i]->bg->GetColor(), looks[i].bg);
    EXPECT_EQ(weeks[i]->gFinished->ActiveSelf(), looks[i].finished);
    EXPECT_EQ(weeks[i]->gNext->ActiveSelf(), looks[i].next)
        << "the last week without rewards has no connector";
    EXPECT_EQ(weeks[i]->iconHard->ActiveSelf(), looks[i].hard);
    EXPECT_EQ(weeks[i]->iconHell->ActiveSelf(), looks[i].hell);
    EXPECT_FALSE(weeks[i]->iconEasy->ActiveSelf());
    EXPECT_FALSE(weeks[i]->iconNormal->ActiveSelf());
  }
  // Week 0 is cleared and its receipt is not stored, which makes its reward row receivable. The
  // current week's row differs on both counts.
  EXPECT_EQ(rewards[0]->bg->GetColor(), WeekEventColors::kReceivable);
  EXPECT_TRUE(rewards[0]->IsTappable());
  EXPECT_FALSE(rewards[0]->gFinished->ActiveSelf());
  // Received before, but its week is not cleared: white, no tap, the mark shown.
  EXPECT_EQ(rewards[1]->bg->GetColor(), WeekEventColors::kAhead);
  EXPECT_FALSE(rewards[1]->IsTappable());
  EXPECT_TRUE(rewards[1]->gFinished->ActiveSelf());
  EXPECT_TRUE(rewards[1]->gNext->ActiveSelf()) << "a week follows it";
  const engine::Transform* icons = rewards[0]->tRewardHolder.Get();
  ASSERT_EQ(icons->ChildCount(), 1);
  EXPECT_EQ(icons->GetChild(0)->GetGameObject()->GetComponentInChildren<engine::UiText>()->Text(), "x50");

  // Drawn: each row's tint shows, and no label runs over another.
  Step(130);  // the list has scrolled
  // Layout is brought up to date by hand, so that the captured frame and the rectangles measured
  // below agree.
  engine::Canvas::ForceUpdateCanvases();
  const engine::Image frame = engine::testing::CaptureFrame(*world_, "event", "portrait-three-weeks");
  for (const std::string& problem : engine::testing::LabelProblems(*engine::GameObject::Find("Canvas")))
    ADD_FAILURE() << problem;
  for (WeekEventRegularItemUI* week : weeks) {
    // The list may have scrolled a row out of view, and such a row has no pixels to count.
    if (!engine::testing::VisibleScreenRect(*week->GetGameObject())) continue;
    const engine::Color tint = week->bg->GetColor();
    // A pixel counts when red and green lie within 30 of the tint times 247 and blue within 40 of
    // the tint times 255. A red tint of 1 thus accepts 218 to 255. More than 500 matches are asked
    // for, as labels and icons cover part of the row.
    EXPECT_GT(engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*week->GetGameObject()),
                                        [&](const uint8_t* p) {
                                          return std::abs(p[0] - tint.r * 247) < 30 &&
                                                 std::abs(p[1] - tint.g * 247) < 30 &&
                                                 std::abs(p[2] - tint.b * 255) < 40;
                                        }),
              500)
        << week->txtName->Text();
  }
}

TEST_F(EventScreenTest, TheListScrollsToTheCurrentWeekOverTwoSecondsAndAnEventWithoutWeeksOffersNothing) {
  AddEvent(4);
  StoreWeek(1);
  EventController* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  // At 60 frames a second this stops about halfway through the scroll, and the 62 frames after it
  // run past the two seconds. Week 1 of 4 comes to rest at 0.25.
  Step(60);
  const float halfway = screen->scrollbar->VerticalNormalizedPosition();
  Step(62);
  EXPECT_NEAR(screen->scrollbar->VerticalNormalizedPosition(), 0.25f, 1e-3f);
  // The halfway value is only required to differ from the end, which leaves the easing curve free
  // to change.
  EXPECT_NE(halfway, 0.25f) << "it moves over the two seconds";

  Open(SceneController::SCENE_HOME);
  Step(2);
  // This event has the same id but no weeks, while the stored week is still 1. The screen must
  // open with an empty list and stay put when Play is tapped.
  AddEvent(0);
  screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->tListHolder->ChildCount(), 0);
  EXPECT_EQ(TapPlay(), "nothing");
  EXPECT_EQ(Active(), SceneController::SCENE_EVENT_REGULAR);
}

TEST_F(EventScreenTest, WithoutACurrentEventTheScreenLeavesForTheModeSelect) {
  // The event is in the catalogue and chosen as usual, but with the event system off the screen
  // gets no current event. The log capture starts before the opening, where the error is written.
  testing::ConfigOverride<int> off{GameConfig::EVENT_SYSTEM_ENABLE, 0};
  AddEvent(2);
  engine::LogCapture log;
  OpenScreen();
  EXPECT_TRUE(log.Contains("Event data null error", engine::LogLevel::kError));
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 300), 0);
}

// The event's own reward record, in place of the catalogue's once the screen has taken its copy's.
TEST_F(EventScreenTest, TheRecordsUnlocksAreOfferedForItsEventOnlyAndAReceiptReopensTheScreen) {
  // Both unlocks belong to week 0, so they share one item and one receipt.
  SongData record;
  record.eventData.listEventReward = {EventReward{0, EventRewardType::Selka, "orin"},
                                      EventReward{0, EventRewardType::ArrowTheme, "glow-arrows"}};
  AddEvent(2);
  StoreWeek(1);
  const auto open = [&](const char* recordEvent) {
    record.eventData.eventId = recordEvent;
    LevelController::ins->eventService.SetCurrentEvent(kEvent);
    Open(SceneController::SCENE_EVENT_REGULAR);
    // Assigned between Open and Step: opening the scene comes with the catalogue's own record, and
    // the items are built during the steps from the record set here.
    LevelController::ins->eventSongData = engine::Ref<SongData>(&record);
    Step(3);
    std::vector<WeekEventItem*> items;
    for (engine::Transform* child : engine::FindObjectOfType<EventController>()->tListHolder->Children())
      if (auto* item = child->GetGameObject()->GetComponent<WeekEventItem>()) items.push_back(item);
    return items;
  };
  EXPECT_TRUE(open("another-event").empty()) << "its flags would not be the ones the items read";

  const std::vector<WeekEventItem*> items = open(kEvent);
  ASSERT_EQ(items.size(), 1u) << "week 0 alone has unlocks";
  EventController* screen = engine::FindObjectOfType<EventController>();
  Step(130);  // scrolled to the current week
  // One tap hands out both unlocks under different prefixes, SK- for the Selka kind and NOTE- for
  // the arrow theme, and stores a single flag made of the event id, "_reward_" and the week.
  ASSERT_TRUE(engine::testing::Tap(*world_, items[0]->GetGameObject()));
  EXPECT_TRUE(PlayerDataStore::IsCharacterUnlocked("SK-", "orin"));
  EXPECT_TRUE(PlayerDataStore::IsCharacterUnlocked("NOTE-", "glow-arrows"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(kEvent) + "_reward_0"), 1);
  EXPECT_EQ(screen->gRewardReceive->tRewardHolder->ChildCount(), 2);

  // A second receipt of the week pays nothing.
  const size_t popups = RewardSystem::Ins()->rewardPopupQueue.size();
  // The call goes straight to the screen, past the item's own refusal of a second tap. The stored
  // flag must stop it, so the popup queue keeps its length.
  screen->ReceiveReward(record.eventData.GetRewardsOfWeek(0), 0);
  EXPECT_EQ(RewardSystem::Ins()->rewardPopupQueue.size(), popups);

  // The panel closes after 3 s; this event has no scene of its own, so its screen opens afresh.
  const engine::Ref<EventController> first(screen);
  engine::LogCapture log;
  Step(60 * 3 + 5);
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->gRewardReceive->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(log.Contains("has no scene of its own", engine::LogLevel::kError));
  EXPECT_TRUE(StepUntil([&] { return !first && engine::FindObjectOfType<EventController>(); }, 5));
}

// The tile on the mode select for the first regular event active now.
TEST_F(EventScreenTest, TheTileShowsWhileARegularEventRunsAndTheBannerSwitchIsNotOne) {
  struct Case {
    int banner, system;
    bool shown;
  };
  LevelController::ins->songData->eventDataMasters.clear();  // the shipped event runs always
  AddEvent(2, {}, "", "08/21/2026 12:00:00AM");
  // With the event system on, a banner value of 1 alone hides the tile, while 0 and 2 show it.
  // With the system off it stays hidden whatever the banner says.
  for (const Case& c : {Case{1, 1, false}, Case{0, 1, true}, Case{2, 1, true}, Case{0, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.banner) + "/" + std::to_string(c.system));
    // Both switches are set before the tile is created, because it settles whether to show when it
    // starts.
    testing::ConfigOverride<int> banner{GameConfig::LOCAL_ADS_BANNER_ENABLE, c.banner};
    testing::ConfigOverride<int> system{GameConfig::EVENT_SYSTEM_ENABLE, c.system};
    auto* tile = engine::GameObject::Create("Tile")->AddComponent<RegularEventButtonController>();
    Step();
    EXPECT_EQ(tile->GetGameObject()->ActiveSelf(), c.shown);
    engine::DestroyImmediate(tile->GetGameObject());
  }

  // Remote values that turn the switch off show the hidden tile at once, with the event's texts.
  testing::ConfigOverride<int> banner{GameConfig::LOCAL_ADS_BANNER_ENABLE, 1};
  auto* tile = engine::GameObject::Create("Tile")->AddComponent<RegularEventButtonController>();
  auto* name = engine::GameObject::Create("Name")->AddComponent<engine::UiText>();
  tile->eventNameText = name;
  Step();
  ASSERT_FALSE(tile->GetGameObject()->ActiveSelf());
  ASSERT_NE(RemoteConfig::ins.Get(), nullptr);
  GameConfig::LOCAL_ADS_BANNER_ENABLE = 0;
  // Invoking the notification stands for remote values arriving. The tile is inactive at this
  // point, so its refresh has to come from this listener and not from a per-frame update.
  RemoteConfig::ins->onRemoteConfigLoad.Invoke("test");
  EXPECT_TRUE(tile->GetGameObject()->ActiveSelf());
  EXPECT_EQ(name->Text(), "Harbour Nights");

  // Past the event's end it hides at the next refresh; the device clock turned back does not reopen it.
  device_ = device_ + TimeSpan::FromHours(5);
  RemoteConfig::ins->onRemoteConfigLoad.Invoke("test");
  EXPECT_FALSE(tile->GetGameObject()->ActiveSelf());
  // Five hours took the clock to one in the morning, an hour past the end. A day back is 23 hours
  // before the end, when the clock alone would call the event active again.
  device_ = device_ - TimeSpan::FromDays(1);
  RemoteConfig::ins->onRemoteConfigLoad.Invoke("test");
  EXPECT_FALSE(tile->GetGameObject()->ActiveSelf()) << "the event stays ended";
  EXPECT_EQ(LevelController::ins->eventService.FindActiveEventById(kEvent), nullptr);

  // A destroyed tile has left the notification.
  engine::DestroyImmediate(tile->GetGameObject());
  // No check follows: a listener left behind would run here on the destroyed tile.
  RemoteConfig::ins->onRemoteConfigLoad.Invoke("test");
}

}  // namespace
}  // namespace tapline
