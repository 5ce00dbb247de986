/*
 * Drives the login bonus from its stored counter and dates up to its popup, with the time taken
 * from a field of the fixture. A test builds schedules and a collection in memory, starts the
 * screen through StartScreen, which composes the controller and steps the world, and then reads
 * PlayerDataStore and the popup's cells. State passes from one start to the next through the
 * player prefs and the static IsLoginBonusShown, so NewRun has to come before a start that should
 * be able to open the popup again. One test repeats a claim in child processes that are killed at
 * commits and started again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "game/menus/home/login_bonus_controller.h"
#include "game/menus/home/login_bonus_item.h"
#include "game/menus/home/login_bonus_popup.h"
#include "game/progression/loginbonus/login_bonus_master.h"
#include "game/rewards/reward_data.h"
#include "game/scenes/login_bonus_content.h"
#include "game/scenes/reward_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/localisation/text_translator_ui.h"
#include "tests/game/ui/popups/popup_fixture.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/killed_child.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// The login bonus on an injected device clock that starts at 10 March 2026, 09:00.
class LoginBonusTest : public testing::PopupTest {
 protected:
  // Prefs and the static flag outlive a test, so both are reset before a screen can read them. The
  // clock lambda reads device_ at each call, so SetDay takes effect without a new clock being
  // installed.
  LoginBonusTest() {
    engine::PlayerPrefs::DeleteAll();
    RegisterRewardContent();
    RegisterLoginBonusContent();
    GameClock::SetDeviceClock([this] { return device_; });
    PlayerDataStore::IsLoginBonusShown = false;
    canvas_ = MakeScreenCanvas("Canvas", 0);
  }
  // The clock's lambda points into this fixture and the flags are static. Left in place, they
  // would have a later test call into a destroyed object, or start in debug mode.
  ~LoginBonusTest() override {
    GameClock::SetDeviceClock(nullptr);
    PlayerDataStore::IsLoginBonusShown = false;
    PlayerDataStore::IsDebugMode = false;
  }

  static DateTime At(const char* text) { return DateTime::ParseExact(text, "MM/dd/yyyy HH:mm:ss").Value(); }
  // Counts from kStart, not from the present device_: SetDay(0.4) is 9 hours 36 minutes after
  // 09:00, so 18:36 on the same date, and SetDay(6.2) is 13:48 on 16 March.
  void SetDay(double days) { device_ = kStart + TimeSpan::FromDays(days); }

  // A schedule of `dayCount` days numbered from 1, each worth 100 coins.
  LoginBonusMaster& Schedule(const std::string& id, int dayCount, std::string start = "",
                             std::string end = "") {
    LoginBonusMaster& master = masters_.emplace_back();
    master.id = id;
    master.startTime = std::move(start);
    master.endTime = std::move(end);
    // The days all refer to the one coins_ asset. A dayCount of 0 leaves the list empty, for tests
    // of a schedule without days or for days added by hand.
    for (int day = 1; day <= dayCount; ++day)
      master.days.push_back(Day(day, {engine::Ref<engine::DataAsset>(&coins_)}));
    return master;
  }
  static LoginBonusDayMaster Day(int number, std::vector<engine::Ref<engine::DataAsset>> rewards = {}) {
    LoginBonusDayMaster day;
    day.day = number;
    day.rewards = std::move(rewards);
    return day;
  }
  // Keeps the order given, which decides the schedule that the popup takes. A nullptr is accepted
  // and stands for an empty entry.
  LoginBonusCollection& Collection(std::initializer_list<LoginBonusMaster*> masters) {
    LoginBonusCollection& collection = collections_.emplace_back();
    for (LoginBonusMaster* master : masters) collection.listLoginBonusMasters.emplace_back(master);
    return collection;
  }

  // One start of the screen that holds the login bonus; the previous screen's objects go first.
  LoginBonusController* StartScreen(LoginBonusCollection& collection) {
    // A Ref tests false once its object is destroyed, so if the popup has gone with the controller
    // the second line does nothing.
    if (controller_) engine::DestroyImmediate(controller_->GetGameObject());
    if (popup_) engine::DestroyImmediate(popup_->GetGameObject());
    LoginBonusController* controller = ComposeLoginBonus(canvas_->GetTransform());
    // Has to be set before Step, because the start logic that reads the collection runs in that
    // frame; the tests look at its results as soon as this method returns.
    controller->loginBonusCollection = &collection;
    controller_ = controller;
    popup_ = controller->loginBonusPopup;
    Step();
    return controller;
  }
  // A new run of the game: the popup may open again.
  static void NewRun() { PlayerDataStore::IsLoginBonusShown = false; }

  // A popup that was never made or is already destroyed counts as not shown, as does one under an
  // inactive parent.
  bool PopupShows() const { return popup_ && popup_->GetGameObject()->ActiveInHierarchy(); }
  // Follows the container's child order, which the tests take as day order: index 0 is day 1.
  // StartScreen must have run, since popup_ is used unchecked.
  std::vector<LoginBonusItem*> Cells() const {
    std::vector<LoginBonusItem*> cells;
    for (engine::Transform* child : popup_->container->GetTransform()->Children())
      cells.push_back(child->GetGameObject()->GetComponent<LoginBonusItem>());
    return cells;
  }

  static inline const DateTime kStart = At("03/10/2026 09:00:00");
  DateTime device_ = kStart;
  RewardData coins_{"coins", RewardType::GET_COIN, 100};
  // Deques, because adding at the end leaves references to the existing elements valid. The
  // references handed out by Schedule and Collection, and the pointers between them, survive
  // further calls.
  std::deque<LoginBonusMaster> masters_;
  std::deque<LoginBonusCollection> collections_;
  engine::Canvas* canvas_ = nullptr;
  engine::Ref<LoginBonusController> controller_;
  engine::Ref<LoginBonusPopup> popup_;
};

TEST_F(LoginBonusTest, ASchedulesWindowHoldsFromItsStartUntilItsEndAndAnUnreadableTimeClosesIt) {
  struct Case {
    const char* start;
    const char* end;
    bool active;
  };
  // The clock stands at 10 March, 09:00 for each row. An end of 08:59 that day has passed by a
  // minute; with the start at 10:00 and the end at 08:00 neither bound holds, so a reversed window
  // is closed.
  const Case cases[] = {
      {"", "", true},
      {"03/10/2026 09:00:00", "", true},   // the start is inclusive
      {"", "03/10/2026 09:00:00", false},  // the end is exclusive
      {"03/10/2026", "03/11/2026", true},  // date only: midnight
      {"03/11/2026", "", false},
      {"03/01/2026 08:00", "03/10/2026 08:59", false},
      {"03/10/2026 10:00:00", "03/10/2026 08:00:00", false},
      {"next spring", "", false},
      {"", "13/45/2026", false},
  };
  for (const Case& c : cases) {
    LoginBonusMaster& master = Schedule("window", 1, c.start, c.end);
    // Lives for one row, so an error logged for an earlier row cannot satisfy the check below.
    engine::LogCapture log;
    EXPECT_EQ(Collection({&master}).GetActiveLoginBonuses().size(), c.active ? 1u : 0u)
        << c.start << " - " << c.end;
    // The two rows whose text is no date must log an error besides staying closed. The others must
    // log none, so a window that is merely closed is not reported as unreadable.
    const bool unreadable = std::string(c.start) == "next spring" || std::string(c.end) == "13/45/2026";
    EXPECT_EQ(log.Contains("cannot be read", engine::LogLevel::kError), unreadable) << c.start << c.end;
  }
  LoginBonusMaster& later = Schedule("later", 1, "03/11/2026");
  LoginBonusMaster& first = Schedule("first", 1);
  LoginBonusMaster& second = Schedule("second", 1);
  // The schedule that has not started and the null entry are both skipped, and the rest keep the
  // collection's order.
  LoginBonusCollection& mixed = Collection({&later, &first, nullptr, &second});
  EXPECT_EQ(mixed.GetActiveLoginBonuses(), (std::vector<LoginBonusMaster*>{&first, &second}));
}

TEST_F(LoginBonusTest, ADayIsClaimableOnceTheCounterReachesItAndUntilItIsClaimed) {
  struct Case {
    int day, counter;
    bool claimed, claimable;
  };
  // Claimable means a day number not above the counter and no claimed flag: day 3 at counter 3
  // passes, day 4 does not, and day 7 at 10 still waits. There is no lower bound, so days 0 and -2
  // are claimable at counter 0.
  const Case cases[] = {{1, 0, false, false}, {0, 0, false, true}, {-2, 0, false, true}, {3, 3, false, true},
                        {4, 3, false, false}, {3, 3, true, false}, {7, 10, false, true}};
  for (const Case& c : cases) {
    // The rows share the id "rule", under which the counter and the claimed flags are stored, so
    // they would see each other's values without this.
    engine::PlayerPrefs::DeleteAll();
    LoginBonusMaster& master = Schedule("rule", 0);
    master.days.push_back(Day(c.day));
    PlayerDataStore::SetLoginDay("rule", c.counter);
    if (c.claimed) PlayerDataStore::SetLoginBonusClaimed("rule", c.day, 1);
    EXPECT_EQ(master.IsDayClaimable(master.days[0]), c.claimable) << c.day << " at " << c.counter;
    // With a single day in the schedule, the answer for the whole schedule has to equal that
    // day's.
    EXPECT_EQ(master.HasRewardToClaim(), c.claimable);
  }
  EXPECT_FALSE(Schedule("empty", 0).HasRewardToClaim());
}

// Starts of the screen on the device's date; the counter and the stored date after each.
TEST_F(LoginBonusTest, EachNewDateAddsOneLoginDayAndAClockTurnedBackAddsNone) {
  struct Start {
    double day;
    bool debug;
    int counter;
    double storedDay;
  };
  // The rows run in order on one store. After day 6 the stored date is 16 March, so days 5 and 6.2
  // add nothing and day 7 makes the counter 4. In debug mode day 4 moves the stored date back to
  // 14 March with the counter still at 4, and so day 5 counts as new.
  const Start starts[] = {
      {0, false, 1, 0},    // the first start ever
      {0.4, false, 1, 0},  // the same date, later
      {1, false, 2, 1},    // the next date
      {6, false, 3, 6},    // five dates skipped still add one
      {5, false, 3, 6},    // a day back: the game stays at the latest date seen
      {6.2, false, 3, 6},  // still not past the last login date
      {7, false, 4, 7},    // the next date after it
      {4, true, 4, 4},     // in debug mode the device clock applies as it is
      {5, true, 5, 5},
  };
  LoginBonusCollection& collection = Collection({&Schedule("daily", 7)});
  for (const Start& start : starts) {
    PlayerDataStore::IsDebugMode = start.debug;
    SetDay(start.day);
    NewRun();
    StartScreen(collection);
    EXPECT_EQ(PlayerDataStore::GetLoginDay("daily"), start.counter) << "day " << start.day;
    // Only the date is stored: the start at day 0.4 still leaves 10 March at midnight.
    EXPECT_EQ(PlayerDataStore::GetLastLoginTime(), (kStart + TimeSpan::FromDays(start.storedDay)).Date())
        << "day " << start.day;
  }
}

TEST_F(LoginBonusTest, AnUnreadableStoredDateCountsAsNoneAndTheSwitchOffStillStoresTheDate) {
  LoginBonusCollection& collection = Collection({&Schedule("daily", 7)});
  // Dots do not fit the stored format, so the text counts as no date at all: the counter goes from
  // 0 to 1 and the current date replaces the text.
  engine::PlayerPrefs::SetString("last-time-login", "2026.03.09");
  StartScreen(collection);
  EXPECT_EQ(PlayerDataStore::GetLoginDay("daily"), 1);
  EXPECT_EQ(PlayerDataStore::GetLastLoginTime(), kStart.Date());

  // The setting is static and is put back at the end. The checks in between are EXPECT macros,
  // which do not leave the test, so a failed one does not skip the restore.
  const int enabled = GameConfig::IS_LOGIN_BONUS_ENABLED;
  GameConfig::IS_LOGIN_BONUS_ENABLED = 0;
  // Two days on, a start would normally raise the counter to 2. Switched off, it stays at 1, yet
  // the stored date moves to 12 March.
  SetDay(2);
  NewRun();
  StartScreen(collection);
  EXPECT_EQ(PlayerDataStore::GetLoginDay("daily"), 1);
  EXPECT_FALSE(PopupShows());
  EXPECT_EQ(PlayerDataStore::GetLastLoginTime(), (kStart + TimeSpan::FromDays(2)).Date());
  GameConfig::IS_LOGIN_BONUS_ENABLED = enabled;
}

TEST_F(LoginBonusTest, ThePopupOpensOncePerRunForTheFirstActiveScheduleWhileADayWaits) {
  LoginBonusMaster& first = Schedule("first", 7);
  LoginBonusMaster& second = Schedule("second", 7);
  // The ended schedule stands first, so a choice by position alone would take it instead of the
  // first one whose window is open.
  LoginBonusCollection& collection = Collection({&Schedule("ended", 7, "", "03/01/2026"), &first, &second});
  StartScreen(collection);
  EXPECT_TRUE(PopupShows());
  EXPECT_TRUE(PlayerDataStore::IsLoginBonusShown);
  EXPECT_EQ(controller_->currentLoginBonus.Get(), &first);
  EXPECT_EQ(PlayerDataStore::GetLoginDay("second"), 0) << "only the first active schedule counts";

  StartScreen(collection);  // the screen entered again in the same run
  EXPECT_FALSE(PopupShows());
  NewRun();
  StartScreen(collection);
  EXPECT_TRUE(PopupShows()) << "day 1 is still unclaimed";

  // Day 1 is claimed straight in the store. The date has not moved, so the counter stays at 1 and
  // day 2 is not reached.
  PlayerDataStore::SetLoginBonusClaimed("first", 1, 1);
  NewRun();
  StartScreen(collection);
  EXPECT_FALSE(PopupShows()) << "nothing left to claim";

  NewRun();
  // The schedule is active and the run is new, but without days there is nothing to claim.
  StartScreen(Collection({&Schedule("empty", 0)}));
  EXPECT_FALSE(PopupShows());
}

TEST_F(LoginBonusTest, EachClaimPressTakesTheEarliestWaitingDayAndPaysItsCoinsOnce) {
  LoginBonusMaster& week = Schedule("week", 7);
  PlayerDataStore::SetLoginDay("week", 2);  // this start makes it 3
  const int coinsBefore = PlayerDataStore::GetCoins();
  StartScreen(Collection({&week}));
  ASSERT_TRUE(PopupShows());
  EXPECT_EQ(popup_->loginDayTxt->Text(), "Login Day: 3");
  std::vector<LoginBonusItem*> cells = Cells();
  ASSERT_EQ(cells.size(), 7u);
  // At counter 3 the cells 0 to 2, for days 1 to 3, are claimable and the cells 3 to 6 lie ahead.
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i]->txtDay->Text(), "DAY " + std::to_string(i + 1));
    EXPECT_EQ(cells[i]->iconDay->GetColor(),
              i < 3 ? LoginBonusItem::kClaimableColor : LoginBonusItem::kAheadColor)
        << i;
    EXPECT_FALSE(cells[i]->iconRewardClaimed->ActiveSelf());
  }

  // Press n has to claim day n and leave day n + 1 alone, so one press never takes two days. After
  // the third press day 4 is not reached yet, and the button goes away.
  for (int press = 1; press <= 3; ++press) {
    ASSERT_TRUE(engine::testing::Tap(*world_, "BtnClaim")) << press;
    EXPECT_TRUE(PlayerDataStore::IsLoginBonusClaimed("week", press));
    EXPECT_FALSE(PlayerDataStore::IsLoginBonusClaimed("week", press + 1));
    EXPECT_EQ(PlayerDataStore::GetCoins(), coinsBefore + 100 * press);
    EXPECT_EQ(cells[press - 1]->iconDay->GetColor(), LoginBonusItem::kClaimedColor);
    EXPECT_TRUE(cells[press - 1]->iconRewardClaimed->ActiveSelf());
    EXPECT_EQ(popup_->btnClaim->ActiveSelf(), press < 3);
    // The reward's own popup closes before the next press.
    ASSERT_TRUE(engine::testing::Tap(*world_, "RewardSystem/RewardReceivedPopup/Shade/Box/BtnClose"));
  }
  EXPECT_EQ(cells[3]->iconDay->GetColor(), LoginBonusItem::kAheadColor);
  // The handler is called directly, since the inactive button can no longer be tapped.
  popup_->Claim();  // nothing left: nothing is paid
  EXPECT_EQ(PlayerDataStore::GetCoins(), coinsBefore + 300);
  EXPECT_FALSE(engine::testing::Reachable(popup_->btnClaim.Get()));

  // The popup's close; the next run shows the claimed days grey.
  ASSERT_TRUE(engine::testing::Tap(*world_, "Canvas/LoginBonusPopup/Box/BtnClose"));
  EXPECT_FALSE(PopupShows());
}

// The login bonus in a child, on the child's preference file, with a week-long schedule.
class LoginBonusChild : public LoginBonusTest {
 public:
  // The base constructor, with its DeleteAll, has already run when the child's store goes in, so
  // the seeded values stay. The store must be in place before StartScreen, whose start writes the
  // counter and the date.
  explicit LoginBonusChild(const engine::testing::ChildContext& context) {
    engine::testing::InstallChildStore(context);
    StartScreen(Collection({&Schedule("week", 7)}));
    Step(3);
  }
  // GoogleTest declares TestBody pure virtual; an empty one lets the fixture be created as a plain
  // object, outside the test runner.
  void TestBody() override {}
  using LoginBonusTest::Step;
  bool ClaimOnce() { return engine::testing::Tap(*world_, "BtnClaim"); }
};

// A start of the screen: the day counted, nothing claimed.
TAPLINE_CHILD_ENTRY(StartTheLoginBonus) {
  // Construction alone runs the start and three more frames. The restart after a kill goes through
  // here, so it must not claim anything itself.
  LoginBonusChild screen(context);
}

// A start of the screen and one press of its claim button, and a few frames on.
TAPLINE_CHILD_ENTRY(ClaimADayOfTheLoginBonus) {
  LoginBonusChild screen(context);
  // Leaves at once with a non-zero status when the button cannot be tapped, so that this run can
  // be told from one that claimed.
  if (!screen.ClaimOnce()) ::_exit(3);
  screen.Step(3);
}

// Killed after any commit of a claim, and started again, the day is claimed and paid, or neither.
TEST_F(LoginBonusTest, AClaimedDayIsPaidOnceOrNotClaimedWhateverCommitAKillFollows) {
  const engine::testing::TempFolder seed;
  ASSERT_TRUE(engine::testing::SeedFolder(seed.Path(), {{"PlayerCoin", 50}}));
  engine::testing::KillSweepResult result;
  // The login keys are watched beside the coins, because the balance alone cannot show a day
  // claimed but not paid, or paid but not claimed.
  EXPECT_TRUE(engine::testing::RunKillSweep({.scenario = "ClaimADayOfTheLoginBonus",
                                             .restart = "StartTheLoginBonus",
                                             .seed = seed.Path(),
                                             .keys = {"PlayerCoin", "login-*", "last-time-login"}},
                                            &result));
  // The seed plus one day's reward: 50 + 100 = 150. The child's first start makes the counter 1,
  // so day 1 is the only day its press can claim.
  EXPECT_EQ(result.after["PlayerCoin"], "i:150");
  EXPECT_EQ(result.before["PlayerCoin"], "i:50");
}

TEST_F(LoginBonusTest, CellsAreBuiltOncePerScheduleAndLanguageChangesSetOnlyTheirTexts) {
  UseTable(
      R"({"DAY": {"en": "DAY", "de": "TAG"}, "Login Day: {0}": {"en": "Login Day: {0}", "de": "Anmeldetag: {0}"}})");
  LoginBonusMaster& week = Schedule("week", 3);
  // A day's own text is shown in place of "DAY 3". It is not in the table, so it must come through
  // the language change as it is.
  week.days[2].dayText = "FINALE";
  // The start makes this 11. The title shows the count as it is, not held to the schedule's three
  // days.
  PlayerDataStore::SetLoginDay("week", 10);  // counted past the last day
  StartScreen(Collection({&week}));
  ASSERT_TRUE(PopupShows());
  const std::vector<LoginBonusItem*> built = Cells();
  // After the rebuild the raw pointers in `built` dangle, whereas a Ref can still be asked whether
  // its object is alive.
  const std::vector<engine::Ref<LoginBonusItem>> builtRefs(built.begin(), built.end());
  EXPECT_EQ(popup_->loginDayTxt->Text(), "Login Day: 11");
  popup_->Hide();
  popup_->Show(week);
  EXPECT_EQ(Cells(), built) << "the same schedule keeps its cells";

  popup_->Hide();
  Choose("de");
  TextTranslatorUI::UpdateAllInLoadedScenes();  // the settings' sweep, the popup hidden
  // Read while the popup is still hidden, so the new texts can only come from the sweep and not
  // from a later Show.
  EXPECT_EQ(built[0]->txtDay->Text(), "TAG 1");
  EXPECT_EQ(built[2]->txtDay->Text(), "FINALE");
  EXPECT_EQ(popup_->loginDayTxt->Text(), "Anmeldetag: 11");
  EXPECT_EQ(built[0]->iconDay->GetColor(), LoginBonusItem::kClaimableColor);

  // The counter is kept per schedule id and nothing has counted "other", so the title reads 0, no
  // day is reached and the claim button is inactive.
  LoginBonusMaster& other = Schedule("other", 2);
  popup_->Show(other);
  Step();  // the old cells are gone at once, the new ones in place
  ASSERT_EQ(Cells().size(), 2u);
  for (const engine::Ref<LoginBonusItem>& cell : builtRefs) EXPECT_FALSE(cell) << "rebuilt";
  EXPECT_EQ(popup_->loginDayTxt->Text(), "Anmeldetag: 0");
  EXPECT_FALSE(popup_->btnClaim->ActiveSelf());
}

}  // namespace
}  // namespace tapline
