/*
 * Drives coroutines through a RoutineScheduler by hand and checks when each one takes its next
 * step. Start runs a routine up to its first yield, and the yielded item then decides which tick,
 * clock, condition or other routine it waits for. The fixture's Frame advances the shared Time
 * state before ticking, since timed waits are measured against it. Tests count steps to see what
 * ran and live coroutine frames to see what was freed, and they read failures from the log
 * capture.
 */
#include "engine/core/routine_scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "tests/engine/core/routine_test_support.h"

namespace engine {
namespace {

using routine_test::Alive;
using routine_test::FakeOperation;

// A power of two, so sums of frames are exact: four of them are precisely 0.5, and a wait cannot
// end a frame late through rounding.
constexpr double kDt = 0.125;
// The first number is the object and the second the component, as the error text checked further
// down shows.
constexpr OwnerId kOwner{1, 10};

// Takes one step, then one more after each of `waits` yields of `wait()`.
Routine CountSteps(int& steps, std::function<RoutineItem()> wait, int waits = 1) {
  for (int i = 0; i < waits; ++i) {
    ++steps;
    // Calls `wait` again on each pass, so every yield gets a new item. The routine writes to
    // `steps` by reference, so the caller's counter has to outlive it.
    co_yield wait();
  }
  ++steps;
}

class RoutineSchedulerTest : public ::testing::Test {
 protected:
  // Time is shared state, so a clock or time scale left by an earlier test would shift the frame
  // counts here.
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }

  void Frame(double dt = kDt) {
    // The clock moves first, so the tick sees the new frame's time; in the other order timed waits
    // would resume a frame late.
    Time::State().Advance(dt);
    scheduler_.Tick();
  }
  // Frames run until `steps` reaches `target`, or -1 past `limit`.
  int FramesUntil(const int& steps, int target, int limit = 100) {
    // Counts from 1, the first frame run here, and runs at least one frame even if the target is
    // already reached.
    for (int frames = 1; frames <= limit; ++frames) {
      Frame();
      if (steps >= target) return frames;
    }
    return -1;
  }

  // Declared before the scheduler and so destroyed after it: the capture is still in place while
  // remaining routines are torn down.
  LogCapture log_;
  RoutineScheduler scheduler_;
};

TEST_F(RoutineSchedulerTest, FirstStepRunsInsideStart) {
  int steps = 0;
  RoutineHandle handle = scheduler_.Start(kOwner, CountSteps(steps, Wait::NextFrame));
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(scheduler_.IsRunning(handle));
  EXPECT_EQ(scheduler_.RunningCount(), 1u);
}

TEST_F(RoutineSchedulerTest, FrameWaitsYieldedInStartSkipTheCurrentFramesTick) {
  const std::vector<std::pair<std::string, std::function<RoutineItem()>>> cases = {
      {"next frame", Wait::NextFrame},
      {"null", [] { return nullptr; }},
      {"value", [] { return Yield::Value(3); }},
      {"zero seconds", [] { return Wait::Seconds(0); }},
      {"true condition", [] { return Wait::Until([] { return true; }); }},
      {"null operation", [] { return Wait::For(nullptr); }},
      {"null handle", [] { return RoutineHandle(); }},
  };
  for (const auto& [name, wait] : cases) {
    SCOPED_TRACE(name);
    Time::State().Advance(kDt);
    int steps = 0;
    RoutineHandle handle = scheduler_.Start(kOwner, CountSteps(steps, wait));
    // This tick belongs to the frame in which the wait began, so it must not resume even the waits
    // that are already satisfied, such as zero seconds or a true condition.
    scheduler_.Tick();
    EXPECT_EQ(steps, 1);
    Frame();
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(scheduler_.IsRunning(handle));
  }
}

TEST_F(RoutineSchedulerTest, NextFrameResumesInEachFollowingTick) {
  int steps = 0;
  scheduler_.Start(kOwner, CountSteps(steps, Wait::NextFrame, 3));
  for (int frame = 1; frame <= 3; ++frame) {
    Frame();
    EXPECT_EQ(steps, 1 + frame);
  }
  EXPECT_EQ(scheduler_.RunningCount(), 0u);
}

TEST_F(RoutineSchedulerTest, SecondsWaitsCountOnTheirClock) {
  struct Case {
    const char* name;
    double timeScale;
    std::function<RoutineItem()> wait;
    // For a scaled wait this is 0.5 / (0.125 * timeScale): 4 at scale 1, 8 at 0.5 and 2 at 2. A
    // real-time wait takes 4 at any scale.
    int frames;  // of kDt real seconds
  };
  const Case cases[] = {
      {"scaled at 1", 1, [] { return Wait::Seconds(0.5f); }, 4},
      {"scaled at 0.5", 0.5, [] { return Wait::Seconds(0.5f); }, 8},
      {"scaled at 2", 2, [] { return Wait::Seconds(0.5f); }, 2},
      {"real at 1", 1, [] { return Wait::Realtime(0.5f); }, 4},
      {"real at 0.5", 0.5, [] { return Wait::Realtime(0.5f); }, 4},
      {"real at 0", 0, [] { return Wait::Realtime(0.5f); }, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::Reset();
    Time::State().timeScale = c.timeScale;
    Frame();  // the wait starts mid-game, not at time 0
    int steps = 0;
    scheduler_.Start(kOwner, CountSteps(steps, c.wait));
    // The first step already ran in Start, so reaching 2 means that the wait has ended.
    EXPECT_EQ(FramesUntil(steps, 2), c.frames);
  }
}

TEST_F(RoutineSchedulerTest, ScaledSecondsNeverElapseAtTimeScaleZero) {
  Time::State().timeScale = 0;
  int steps = 0;
  scheduler_.Start(kOwner, CountSteps(steps, [] { return Wait::Seconds(0.25f); }));
  // 200 frames are 25 real seconds, yet the scaled clock has not moved.
  EXPECT_EQ(FramesUntil(steps, 2, 200), -1);
  Time::State().timeScale = 1;
  // None of the frozen time counted, so the wait still needs its full 0.25 seconds, which is two
  // frames.
  EXPECT_EQ(FramesUntil(steps, 2), 2);
}

TEST_F(RoutineSchedulerTest, ConditionsAreCheckedOncePerFrameTick) {
  int checks = 0;
  bool ready = false;
  int steps = 0;
  scheduler_.Start(kOwner, CountSteps(steps, [&] {
                     return Wait::Until([&] {
                       ++checks;
                       return ready;
                     });
                   }));
  // Three kinds of tick run per frame, but the count rises by one, so the fixed and end-of-frame
  // ticks leave conditions alone. Starting at 1 also shows that Start did not check the condition.
  for (int frame = 1; frame <= 3; ++frame) {
    Time::State().Advance(kDt);
    scheduler_.TickFixed();
    scheduler_.Tick();
    scheduler_.TickEndOfFrame();
    EXPECT_EQ(checks, frame);
  }
  ready = true;
  Frame();
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(checks, 4);

  bool loading = true;
  steps = 0;
  // While is the reverse of Until: the routine resumes once the condition turns false.
  scheduler_.Start(kOwner, CountSteps(steps, [&] { return Wait::While([&] { return loading; }); }));
  Frame();
  EXPECT_EQ(steps, 1);
  loading = false;
  Frame();
  EXPECT_EQ(steps, 2);
}

TEST_F(RoutineSchedulerTest, AsyncWaitResumesInTheFirstTickAfterTheOperationIsDone) {
  auto op = std::make_shared<FakeOperation>();
  int steps = 0;
  scheduler_.Start(kOwner, CountSteps(steps, [op] { return Wait::For(op); }));
  Frame();
  Frame();
  EXPECT_EQ(steps, 1);
  // Nothing resumes at this point; the scheduler notices the change at its next tick.
  op->done = true;
  Frame();
  EXPECT_EQ(steps, 2);
}

TEST_F(RoutineSchedulerTest, WaitOnHandleResumesWhenThatRoutineEnds) {
  int loaderSteps = 0;
  RoutineHandle loader =
      scheduler_.Start(kOwner, CountSteps(loaderSteps, [] { return Wait::Seconds(0.25f); }));
  int ended = 0;
  int stopped = 0;
  int waiterSteps = 0;
  scheduler_.Start(kOwner, CountSteps(waiterSteps, [loader] { return loader; }));
  // A wait that cannot run out during the test, so this routine ends only by being stopped.
  // `stopped` counts its steps, and `ended` counts those of the routine waiting on it.
  RoutineHandle forever = scheduler_.Start(kOwner, CountSteps(stopped, [] { return Wait::Seconds(1e9f); }));
  scheduler_.Start(kOwner, CountSteps(ended, [forever] { return forever; }));

  Frame();
  EXPECT_EQ(waiterSteps, 1);
  Frame();
  // The loader ends earlier in the same tick, so the waiter sees it at once.
  EXPECT_EQ(loaderSteps, 2);
  EXPECT_EQ(waiterSteps, 2);

  scheduler_.Stop(forever);
  // Stop does not resume the waiter on the spot; that happens in the next tick.
  EXPECT_EQ(ended, 1);
  Frame();
  EXPECT_EQ(ended, 2);
  // The stopped routine never took its second step.
  EXPECT_EQ(stopped, 1);
}

TEST_F(RoutineSchedulerTest, FixedStepAndEndOfFrameResumeOnlyInTheirOwnTicks) {
  int fixedSteps = 0;
  int endSteps = 0;
  // Advances the clock without ticking, so the routines start inside a frame whose Tick is still
  // to come.
  Time::State().Advance(kDt);
  scheduler_.Start(kOwner, CountSteps(fixedSteps, Wait::FixedStep, 2));
  scheduler_.Start(kOwner, CountSteps(endSteps, Wait::EndOfFrame, 2));
  scheduler_.Tick();
  EXPECT_EQ(fixedSteps, 1);
  EXPECT_EQ(endSteps, 1);

  // End of frame: the one of the frame the wait began in; a wait yielded there waits for the next one.
  scheduler_.TickEndOfFrame();
  EXPECT_EQ(endSteps, 2);
  EXPECT_EQ(fixedSteps, 1);
  scheduler_.TickFixed();
  EXPECT_EQ(fixedSteps, 2);
  EXPECT_EQ(endSteps, 2);

  // A second fixed tick in the same frame resumes the routine again: fixed waits count fixed steps
  // and not frames.
  scheduler_.TickFixed();
  EXPECT_EQ(fixedSteps, 3);
  Frame();
  scheduler_.TickEndOfFrame();
  EXPECT_EQ(endSteps, 3);
}

// Writes the frame number at both ends of its wait, so the log shows order and timing together.
Routine Part(std::vector<std::string>& log, const char* name, float seconds) {
  log.push_back(std::string(name) + " begins @" + std::to_string(Time::FrameCount()));
  co_yield Wait::Seconds(seconds);
  log.push_back(std::string(name) + " ends @" + std::to_string(Time::FrameCount()));
}

Routine Song(std::vector<std::string>& log) {
  // Yielding a routine runs it as a nested one, and this line finishes when the part does.
  co_yield Part(log, "intro", 0.25f);
  co_yield Part(log, "verse", 0.125f);
  log.push_back("song ends @" + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineSchedulerTest, NestedRoutinesWaitAsTheirOwnWaitsSay) {
  std::vector<std::string> log;
  RoutineHandle song = scheduler_.Start(kOwner, Song(log));
  for (int i = 0; i < 3; ++i) Frame();
  // Intro begins inside Start at frame 0 and its 0.25 seconds take two frames. Verse begins in the
  // very tick that ended intro, and its 0.125 seconds end at frame 3, where the song ends too, so
  // nesting adds no frames of its own.
  EXPECT_EQ(log, (std::vector<std::string>{"intro begins @0", "intro ends @2", "verse begins @2",
                                           "verse ends @3", "song ends @3"}));
  EXPECT_FALSE(scheduler_.IsRunning(song));
}

TEST_F(RoutineSchedulerTest, StopsEndExactlyTheRoutinesTheyName) {
  struct Case {
    const char* name;
    std::function<void(RoutineScheduler&, const std::vector<RoutineHandle>&)> stop;
    // Expected state after the stop, in the order of the handles.
    std::vector<bool> running;
  };
  const Case cases[] = {
      {"handle", [](RoutineScheduler& s, const auto& h) { s.Stop(h[1]); }, {true, false, true, true}},
      {"component",
       [](RoutineScheduler& s, const auto&) {
         s.StopAll({1, 10});
       },
       {false, false, true, true}},
      {"object", [](RoutineScheduler& s, const auto&) { s.StopAllOfObject(1); }, {false, false, false, true}},
      {"null handle", [](RoutineScheduler& s, const auto&) { s.Stop({}); }, {true, true, true, true}},
  };
  // The first two share an owner, the third is another component of the same object, and the
  // fourth has the same component number on another object. A stop that compared just one of the
  // two numbers would therefore end the wrong routines.
  const OwnerId owners[] = {{1, 10}, {1, 10}, {1, 11}, {2, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int live = 0;
    int steps = 0;
    std::vector<RoutineHandle> handles;
    for (OwnerId owner : owners) {
      // State is passed as parameters and not captured: parameters are kept in the coroutine
      // frame, while captures live in the lambda object, which is gone after this statement.
      handles.push_back(scheduler_.Start(owner, [](int& live, int& steps) -> Routine {
        Alive alive(live);
        while (true) {
          co_yield nullptr;
          ++steps;
        }
      }(live, steps)));
    }
    c.stop(scheduler_, handles);
    const int survivors = static_cast<int>(std::count(c.running.begin(), c.running.end(), true));
    // Checked before any tick, so stopping frees the coroutine frames at once.
    EXPECT_EQ(live, survivors);
    for (size_t i = 0; i < handles.size(); ++i)
      EXPECT_EQ(scheduler_.IsRunning(handles[i]), c.running[i]) << i;
    Frame();
    EXPECT_EQ(steps, survivors);
    // The scheduler serves all the cases, so the survivors are ended before the next one starts.
    scheduler_.StopAllOfObject(1);
    scheduler_.StopAllOfObject(2);
    EXPECT_EQ(live, 0);
  }
}

TEST_F(RoutineSchedulerTest, RoutineCanStopItselfAndStartOthersDuringItsStep) {
  int live = 0;
  int afterStop = 0;
  int resumed = 0;
  int childSteps = 0;
  // Passed by reference because the handle exists only once Start returns. The routine yields
  // before it uses it, so it is set by then.
  RoutineHandle self;
  self = scheduler_.Start(kOwner,
                          [](RoutineScheduler& s, RoutineHandle& self, int& live, int& afterStop,
                             int& resumed, int& childSteps) -> Routine {
                            Alive alive(live);
                            co_yield nullptr;
                            s.Start(kOwner, CountSteps(childSteps, Wait::NextFrame));
                            s.Stop(self);
                            ++afterStop;  // the step that stopped it runs to its yield
                            co_yield nullptr;
                            ++resumed;
                          }(scheduler_, self, live, afterStop, resumed, childSteps));

  Frame();
  EXPECT_EQ(afterStop, 1);
  // The stop came while the routine was executing, so its frame was released after it reached the
  // yield, still within the same tick.
  EXPECT_EQ(live, 0);
  EXPECT_FALSE(scheduler_.IsRunning(self));
  EXPECT_EQ(childSteps, 1);  // started mid-tick: first step ran, not resumed by this tick
  Frame();
  EXPECT_EQ(childSteps, 2);
  EXPECT_EQ(resumed, 0);
}

TEST_F(RoutineSchedulerTest, RoutineStoppedByAnotherMidTickNeverResumes) {
  int laterSteps = 0;
  RoutineHandle later;
  scheduler_.Start(kOwner, [](RoutineScheduler& s, RoutineHandle& later) -> Routine {
    co_yield nullptr;
    // This routine was started first and so is resumed first, which stops `later` just before its
    // turn in the same tick.
    s.Stop(later);
  }(scheduler_, later));
  later = scheduler_.Start(kOwner, CountSteps(laterSteps, Wait::NextFrame));
  Frame();
  Frame();
  // Just the step taken in Start; the second Frame shows that it does not come back later either.
  EXPECT_EQ(laterSteps, 1);
}

TEST_F(RoutineSchedulerTest, ExceptionEndsOnlyTheRoutineItEscapes) {
  struct Case {
    const char* name;
    std::function<Routine(int& live)> make;
  };
  const Case cases[] = {
      {"in first step",
       [](int& live) -> Routine {
         Alive alive(live);
         throw std::runtime_error("broken chart");
         // Never reached, but needed: without a co_ keyword in its body the lambda would be an
         // ordinary function that throws in the test itself.
         co_return;
       }},
      {"in a later step",
       [](int& live) -> Routine {
         Alive alive(live);
         co_yield nullptr;
         throw std::runtime_error("broken chart");
       }},
      {"in a nested routine",
       [](int& live) -> Routine {
         Alive alive(live);
         // The exception starts in the inner routine and has to end the outer one too, with both
         // Alive objects destroyed.
         co_yield [](int& live) -> Routine {
           Alive inner(live);
           co_yield nullptr;
           throw std::runtime_error("broken chart");
         }(live);
       }},
      {"in a condition",
       [](int& live) -> Routine {
         Alive alive(live);
         co_yield Wait::Until([]() -> bool { throw std::runtime_error("broken chart"); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The capture belongs to the fixture, so lines from the previous case would spoil the count of
    // one.
    log_.Clear();
    int live = 0;
    int bystander = 0;
    // Started first and under another owner; it must go on unharmed, taking one step in Start and
    // one in each of two frames, 3 in all.
    scheduler_.Start({2, 20}, CountSteps(bystander, Wait::NextFrame, 2));
    RoutineHandle failing = scheduler_.Start({1, 10}, c.make(live));
    Frame();
    EXPECT_FALSE(scheduler_.IsRunning(failing));
    EXPECT_EQ(live, 0);
    // Exactly one line, also when the exception passed through a nested routine or was thrown
    // inside Start.
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(log_.Lines()[0].level, LogLevel::kError);
    EXPECT_NE(log_.Lines()[0].message.find("broken chart"), std::string::npos) << log_.Lines()[0].message;
    EXPECT_NE(log_.Lines()[0].message.find("object 1 component 10"), std::string::npos);
    Frame();
    EXPECT_EQ(bystander, 3);
  }
}

// Nests `depth` further routines inside itself, so depth 2 gives three live frames; the innermost
// one waits for a frame.
Routine Deep(int& live, int depth) {
  Alive alive(live);
  if (depth == 0) {
    co_yield nullptr;
  } else {
    co_yield Deep(live, depth - 1);
  }
}

TEST_F(RoutineSchedulerTest, DeepNestUnwindsInOneTick) {
  constexpr int kDepth = 10000;
  int live = 0;
  RoutineHandle handle = scheduler_.Start(kOwner, Deep(live, kDepth));
  EXPECT_EQ(live, kDepth + 1);
  // The innermost routine resumes and ends, and each parent must then finish in this same tick,
  // through all 10001 levels.
  Frame();
  EXPECT_FALSE(scheduler_.IsRunning(handle));
  EXPECT_EQ(live, 0);
}

TEST_F(RoutineSchedulerTest, FramesAreFreedWhenRoutinesEndOrTheSchedulerGoes) {
  int live = 0;
  auto make = [&live](int frames) {
    // The inner lambda captures nothing, so the coroutine can outlive it; `frames` is copied into
    // the coroutine frame and `live` refers to the test's counter.
    return [](int& live, int frames) -> Routine {
      Alive alive(live);
      for (int i = 0; i < frames; ++i) co_yield nullptr;
    }(live, frames);
  };
  {
    // A scheduler of its own, so that its destruction can be watched before the test ends.
    RoutineScheduler scheduler;
    // Runs to its end inside Start, so its frame is already gone at the next check.
    scheduler.Start(kOwner, make(0));
    EXPECT_EQ(live, 0);
    scheduler.Start(kOwner, make(1));
    scheduler.Start(kOwner, make(1000));
    EXPECT_EQ(live, 2);
    Time::State().Advance(kDt);
    scheduler.Tick();
    // The routine with one yield has ended; the one with 1000 is still waiting when the scheduler
    // goes out of scope, and its frame must be freed there.
    EXPECT_EQ(live, 1);
    EXPECT_EQ(scheduler.RunningCount(), 1u);
  }
  EXPECT_EQ(live, 0);
}

TEST_F(RoutineSchedulerTest, HandlesStaySetAfterTheirRoutineEnds) {
  EXPECT_FALSE(RoutineHandle());
  EXPECT_FALSE(scheduler_.IsRunning(RoutineHandle()));
  int steps = 0;
  // With no yields the routine is over when Start returns, yet its handle is not null.
  RoutineHandle first = scheduler_.Start(kOwner, CountSteps(steps, Wait::NextFrame, 0));
  // An empty Routine has nothing to run but still gets a handle of its own, different from the
  // first.
  RoutineHandle second = scheduler_.Start(kOwner, Routine());
  EXPECT_TRUE(first);
  EXPECT_NE(first, second);
  EXPECT_FALSE(scheduler_.IsRunning(first));
  EXPECT_FALSE(scheduler_.IsRunning(second));
  EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace engine
