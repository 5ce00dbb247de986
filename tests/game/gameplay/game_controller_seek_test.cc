// Moving the running song to another time: the seek, the skip and the skip to the next event.
#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/debug/debug_console.h"
#include "game/events/data_event_handler.h"
#include "game/events/event_handler.h"
#include "game/events/triggers/time_music_trigger.h"
#include "game/storage/player_data_store.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

// Starts a song on a stage with timed triggers and events, moves it with the controller's seek and
// skip methods, and checks the song time, what fired, which notes are in use and where their
// container stands. Triggers and events have to be added before the song starts, because the
// timeline is built at that moment. Each trigger counts its firings in its own slot of a shared
// deque, so one comparison covers them all. The last tests reach the same skip through its static
// form and the debug console.
constexpr float kSongSeconds = 70;

// Counts its firings.
class CountingTrigger : public DoTrigger {
 public:
  // Has to be set before the first firing, since Trigger writes through it without a check.
  int* count = nullptr;
  void Trigger() override { ++*count; }
};

class SeekTest : public GameplayTest {
 protected:
  // The stage's own event data, which the song's load hands to the scene's event handler; a new one, so
  // that it builds its timeline from the items the test adds when the song starts.
  SeekTest() {
    // Removed at once and not at the end of a frame, so that the stage holds only the new handler
    // when the song's load looks for one.
    engine::DestroyImmediate(map_->GetGameObject()->GetComponent<DataEventHandler>());
    events_ = map_->GetGameObject()->AddComponent<DataEventHandler>();
  }
  // The time scale is global. One test stops the clock, and later tests need it running.
  ~SeekTest() override { engine::Time::SetTimeScale(1); }

  TimeMusicTrigger* AddTrigger(float time) {
    engine::GameObject* object = engine::GameObject::Create("Trigger");
    object->GetTransform()->SetParent(map_->GetTransform());
    auto* trigger = object->AddComponent<TimeMusicTrigger>();
    trigger->timeTrigger = time;
    // Slots follow the order of the AddTrigger calls, so {2, 1} means that the first trigger fired
    // twice and the second once.
    fired_.push_back(0);
    auto* action = object->AddComponent<CountingTrigger>();
    action->count = &fired_.back();
    trigger->listTrigger.emplace_back(action);
    return trigger;
  }
  // A stage item due at `time`; the timeline is built from the items when the song starts.
  void AddEvent(const std::string& name, float time) {
    events_->listNoteEvents.push_back(
        std::make_shared<NoteEventItem>(-1, name, name, std::nullopt, std::nullopt, std::nullopt, true,
                                        NoteEventType::DATA_MUSIC_TRIGGER, time, -1, -1));
  }
  void Play() {
    // The note times decide what the tests can see: after a seek to 20 the first note left is the
    // one at 20.5, and after a skip of 30 from the start it is the one at 35.
    StartSong(SectionChart({{1.5f, 0}, {10, 1}, {20.5f, 2}, {25, 3}, {35, 0}, {45, 1}, {61, 2}}, -1, 0, 36),
              kSongSeconds);
    StepUntilMusicPlays();
  }
  float ContainerY() const { return scene_.container->GetTransform()->Position().y; }
  // Gives infinity when no note is in use, so frames without notes leave a running minimum as it
  // was.
  float EarliestNoteInUse() const {
    float earliest = std::numeric_limits<float>::infinity();
    for (const BoxBase* note : InUseNotes()) earliest = std::min(earliest, note->noteStartTime);
    return earliest;
  }

  DataEventHandler* events_ = nullptr;
  TestGameConfig config_;
  // Stable addresses: the triggers count into them.
  std::deque<int> fired_;
};

// The seek to 60 passes both triggers, giving {1, 1}. Going back to 20 replays the stage up to and
// including 20, so only the first fires again. The one at 40 keeps its fired flag and stays quiet
// as the song runs on.
TEST_F(SeekTest, SeekingBackFromSixtyToTwentyFiresTheEarlierTriggersAgainAndKeepsTheLaterFired) {
  AddTrigger(20);
  TimeMusicTrigger* later = AddTrigger(40);
  Play();
  controller_->SeekToTime(60);
  EXPECT_EQ(fired_, (std::deque<int>{1, 1}));
  Step();
  controller_->SeekToTime(20);
  EXPECT_EQ(fired_, (std::deque<int>{2, 1}));
  EXPECT_TRUE(later->isTriggered);
  EXPECT_NEAR(SongTime(), 20, 0.02f);
  EXPECT_TRUE(InUseNotes().empty());
  Step(30);
  EXPECT_EQ(fired_, (std::deque<int>{2, 1}));
  EXPECT_GT(EarliestNoteInUse(), 20) << "only notes due after the new time";
}

TEST_F(SeekTest, SeekingToZeroStartsTheChartAgainAndReplaysOnlyTriggersAtZero) {
  TimeMusicTrigger* atZero = AddTrigger(0);
  AddTrigger(5);
  AddEvent("intro", 3);
  Play();
  controller_->SeekToTime(12);
  EXPECT_EQ(fired_, (std::deque<int>{1, 1}));
  EXPECT_TRUE(events_->listNoteEventsDataRuntime[0].isTrigger);
  // Both flags are cleared by hand, so that whatever the seek to 0 fires shows up anew: the
  // trigger at 0 goes to 2, and the event at 3 stays unset.
  events_->listNoteEventsDataRuntime[0].isTrigger = false;
  atZero->isTriggered = false;

  controller_->SeekToTime(0);
  EXPECT_EQ(fired_, (std::deque<int>{2, 1}));
  EXPECT_FALSE(events_->listNoteEventsDataRuntime[0].isTrigger) << "no event fires below time 0";
  EXPECT_TRUE(InUseNotes().empty());
  EXPECT_EQ(music_->currentNoteIndex, 0);
  // Stops at the first frame with a note in use, so the check below sees the first spawn. A note
  // at 1.5 shows that the chart began again from its start.
  for (int i = 0; i < 240 && InUseNotes().empty(); ++i) Step();
  EXPECT_FLOAT_EQ(EarliestNoteInUse(), 1.5f);
}

// A skip of 0 is not without effect: it still clears the notes, lowers the container by boxSpeed
// times timeMoving and adds timeMoving to the elapsed time.
TEST_F(SeekTest, SkippingByZeroReleasesTheNotesAndMovesTheContainerByTheTravel) {
  Play();
  while (InUseNotes().empty()) Step();
  const float before = ContainerY();
  const double elapsed = controller_->elapsedPlayTime;
  controller_->SkipTime(0);
  EXPECT_TRUE(InUseNotes().empty());
  EXPECT_NEAR(before - ContainerY(), controller_->boxSpeed * controller_->timeMoving, 1e-3f);
  EXPECT_FLOAT_EQ(controller_->elapsedPlayTime, elapsed + controller_->timeMoving);
}

TEST_F(SeekTest, TheSkipToTheNextEventStopsBeforeTheEarlierOfEventAndTrigger) {
  AddTrigger(40);
  AddEvent("intro", 15);
  AddEvent("drop", 30);
  // Naming "intro" here makes the skip look past the event at 15. The next candidates are the
  // event at 30 and the trigger at 40, so it lands at 30 - 1 = 29.
  config_.skipEventList = {"intro"};
  config_.timeOffsetEventSkip = 1;
  events_->testGameConfig = &config_;
  Play();
  controller_->SeekToTime(10);
  controller_->DebugSkipToNextEvent();
  EXPECT_NEAR(SongTime(), 29, 0.02f) << "19 s from 10 s: the event at 30 s less the offset";
  EXPECT_TRUE(events_->listNoteEventsDataRuntime[0].isTrigger)
      << "the skip-list event is passed, and fired on the way";
  EXPECT_FALSE(events_->listNoteEventsDataRuntime[1].isTrigger);

  // Marks the last open event as fired. The trigger at 40 still lies ahead, but without an open
  // event the skip does not move.
  events_->listNoteEventsDataRuntime[1].isTrigger = true;
  const float at = SongTime();
  controller_->DebugSkipToNextEvent();
  EXPECT_FLOAT_EQ(SongTime(), at) << "no event left: nothing moves";
}

TEST_F(SeekTest, ASongWithACustomStartBeginsThereWithItsEarlierStageAlreadyPlayed) {
  AddTrigger(10);
  AddEvent("intro", 5);
  song_.startTime = 30;
  // Three notes lie before the start at 30 and two after it, so the smallest note time seen may be
  // 31 at the lowest.
  StartSong(SectionChart({{1.5f, 0}, {20, 1}, {29.5f, 2}, {31, 3}, {33, 0}}), 40);
  float earliest = std::numeric_limits<float>::infinity();
  // The minimum is gathered in every frame from the lead-in on, so an early note that showed only
  // briefly would be caught too.
  for (int i = 0; i < 600 && !scene_.IsMusicPlaying(); ++i) {
    Step();
    earliest = std::min(earliest, EarliestNoteInUse());
  }
  ASSERT_TRUE(scene_.IsMusicPlaying());
  EXPECT_NEAR(SongTime(), 30, 0.1f);
  EXPECT_EQ(fired_, (std::deque<int>{1}));
  EXPECT_TRUE(events_->listNoteEventsDataRuntime[0].isTrigger);
  for (int i = 0; i < 120; ++i) {
    Step();
    earliest = std::min(earliest, EarliestNoteInUse());
  }
  EXPECT_GT(earliest, 30) << "no note before the start is left to spawn";
}

TEST_F(SeekTest, WithTheClockStoppedTheReplayStillEnds) {
  AddTrigger(20);
  Play();
  controller_->PauseGame();
  // With a time scale of 0 scaled time stands still, so a replay that waited for it would never
  // finish. The seek to 20 and the skip of 5 both complete within their calls and reach 25.
  engine::Time::SetTimeScale(0);
  Step();
  controller_->SeekToTime(20);
  controller_->SkipTime(5);
  EXPECT_EQ(fired_, (std::deque<int>{1}));
  EXPECT_NEAR(SongTime(), 25, 0.02f);
}

TEST_F(SeekTest, TimesOutsideTheSongAreRefusedAndChangeNothing) {
  Play();
  Step(30);
  controller_->PauseGame();
  // No frame runs between these readings and the checks, so the values are compared exactly.
  const float at = SongTime();
  const float container = ContainerY();
  const double elapsed = controller_->elapsedPlayTime;
  const size_t notes = InUseNotes().size();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The two finite values near the song's range fall outside it both as a target and as a
  // distance: -100 lands before the start, and 71 lands beyond the 70 seconds.
  for (float seconds : {nan, inf, -inf, 1e30f, -100.0f, kSongSeconds + 1}) {
    SCOPED_TRACE(seconds);
    controller_->SkipTime(seconds);
    controller_->SeekToTime(seconds);
    GameController::DebugSkipTimeStatic(seconds);
    EXPECT_EQ(SongTime(), at);
    EXPECT_EQ(ContainerY(), container);
    EXPECT_EQ(controller_->elapsedPlayTime, elapsed);
    EXPECT_EQ(InUseNotes().size(), notes);
  }
}

TEST_F(SeekTest, TheStaticSkipNeedsARunningController) {
  Play();
  const float at = SongTime();
  // Kept so that the second half can put the controller back and show that the same call then
  // moves the song by 10.
  const engine::Ref<GameController> running = GameController::THIS;
  GameController::THIS.Reset();
  GameController::DebugSkipTimeStatic(10);
  EXPECT_EQ(SongTime(), at);
  GameController::THIS = running;
  GameController::DebugSkipTimeStatic(10);
  EXPECT_NEAR(SongTime(), at + 10, 0.02f);
}

// The debug flag is read when the controller is created, before the scene of the fixture.
struct DebugModeOn {
  DebugModeOn() {
    PlayerDataStore::IsDebugMode = true;
    engine::DebugConsole::SetEnabled(true);
  }
  ~DebugModeOn() {
    PlayerDataStore::IsDebugMode = false;
    engine::DebugConsole::SetEnabled(false);
    engine::DebugConsole::Clear();
  }
};

// The order of the bases matters: DebugModeOn is constructed first, so the flag is set before
// SeekTest builds the controller. Destruction runs in reverse, so the flag is cleared after the
// fixture is gone.
class DebugSkipCommand : public DebugModeOn, public SeekTest {};

TEST_F(DebugSkipCommand, DstSkipsWithNoEarlierNoteLeftAndRefusesBadArguments) {
  Play();
  const float at = SongTime();
  // For these lines only the unchanged song time counts, so the command's result is dropped. The
  // one result that must be an error is checked after the loop.
  for (const char* line : {"dst", "dst abc", "dst 1e30", "dst nan", "dst inf", "dst -100"}) {
    SCOPED_TRACE(line);
    (void)engine::DebugConsole::Execute(line);
    EXPECT_EQ(SongTime(), at);
  }
  EXPECT_FALSE(engine::DebugConsole::Execute("dst abc").Ok()) << "a non-numeric argument is an error";
  ASSERT_TRUE(engine::DebugConsole::Execute("dst 30").Ok());
  EXPECT_NEAR(SongTime(), at + 30, 0.02f);
  float earliest = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 120; ++i) {
    Step();
    earliest = std::min(earliest, EarliestNoteInUse());
  }
  EXPECT_GT(earliest, at + 30);
}

TEST_F(SeekTest, DstIsRegisteredOnlyInDebugMode) {
  // The console is switched on here, so the failure comes from the command not being registered
  // and not from a disabled console.
  engine::DebugConsole::SetEnabled(true);
  EXPECT_FALSE(engine::DebugConsole::Execute("dst 5").Ok());
  engine::DebugConsole::SetEnabled(false);
}

}  // namespace
}  // namespace tapline::testing
