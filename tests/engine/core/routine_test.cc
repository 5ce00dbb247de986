/*
 * Steps coroutine routines by hand, one MoveNext at a time, and checks which item each step leaves
 * in Current. Small coroutines nest in one another through co_yield, and StepAll flattens what the
 * outermost one reports into a list of strings. Other coroutines hold an Alive counter, so a test
 * can tell when frames go away: at their end, on an exception, on Dispose, or when the owning
 * Routine is assigned over or destroyed. No world or scheduler takes part, so a wait is just an
 * item to look at.
 */
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/wait.h"
#include "tests/engine/core/routine_test_support.h"

namespace engine {
namespace {

using routine_test::Alive;

// The string values a routine yields while stepped by hand; any other item is recorded as "wait".
std::vector<std::string> StepAll(Routine& routine) {
  std::vector<std::string> seen;
  while (routine.MoveNext()) {
    // As gives null for a wait, and also for a value of another type, so a yielded int would be
    // recorded as "wait" too.
    const std::string* text = routine.Current().Value().As<std::string>();
    seen.push_back(text ? *text : "wait");
  }
  return seen;
}

Routine Text(std::string text) {
  co_yield Yield::Value(std::move(text));
}

Routine Empty() {
  co_return;
}

Routine Innermost() {
  co_yield Yield::Value(std::string("c"));
  co_yield Wait::Seconds(2);
}

Routine Middle() {
  co_yield Yield::Value(std::string("b"));
  co_yield Innermost();
  co_yield Empty();
  // A default-constructed Routine has no body at all, and yielding it must act like yielding one
  // that has already ended.
  co_yield Routine();
}

Routine Outer(int& bodySteps) {
  // Counts how often the body is entered, not how often the routine is stepped. The frame keeps
  // only a reference, so the caller's counter must outlive the routine.
  ++bodySteps;
  co_yield Yield::Value(std::string("a"));
  co_yield Middle();
  co_yield Yield::Value(std::string("d"));
}

TEST(RoutineTest, BodyRunsOnlyWhenSteppedAndReportsEachItem) {
  auto op = std::make_shared<routine_test::FakeOperation>();
  RoutineHandle handle(7);
  int steps = 0;
  // The lambda captures nothing and takes all it needs as parameters, which live in the coroutine
  // frame. The closure itself is a temporary that is gone after this statement, while the body
  // first runs later, so captures would dangle.
  Routine routine = [](int& steps, AsyncOperationPtr op, RoutineHandle handle) -> Routine {
    ++steps;
    co_yield Wait::Seconds(0.5f);
    co_yield Wait::Realtime(1.5f);
    co_yield nullptr;
    co_yield Wait::FixedStep();
    co_yield Wait::EndOfFrame();
    co_yield Wait::Until([] { return true; });
    co_yield Wait::For(op);
    co_yield handle;
    co_yield Yield::Value(42);
  }(steps, op, handle);
  EXPECT_EQ(steps, 0);

  ASSERT_TRUE(routine.MoveNext());
  EXPECT_EQ(steps, 1);
  EXPECT_DOUBLE_EQ(routine.Current().Get<RoutineItem::ScaledSeconds>()->seconds, 0.5);
  ASSERT_TRUE(routine.MoveNext());
  EXPECT_DOUBLE_EQ(routine.Current().Get<RoutineItem::RealSeconds>()->seconds, 1.5);
  ASSERT_TRUE(routine.MoveNext());
  EXPECT_TRUE(routine.Current().Holds<RoutineItem::NextFrame>());
  ASSERT_TRUE(routine.MoveNext());
  EXPECT_TRUE(routine.Current().Holds<RoutineItem::FixedStep>());
  ASSERT_TRUE(routine.MoveNext());
  EXPECT_TRUE(routine.Current().Holds<RoutineItem::EndOfFrame>());
  ASSERT_TRUE(routine.MoveNext());
  EXPECT_TRUE(routine.Current().Get<RoutineItem::Until>()->condition());
  ASSERT_TRUE(routine.MoveNext());
  EXPECT_EQ(routine.Current().Get<RoutineItem::Async>()->operation, op);
  ASSERT_TRUE(routine.MoveNext());
  EXPECT_EQ(routine.Current().Get<RoutineItem::Running>()->handle, handle);
  ASSERT_TRUE(routine.MoveNext());
  const YieldValue& value = routine.Current().Value();
  EXPECT_TRUE(value.Is<int>());
  // The type must match exactly: a stored int is not offered as a long.
  EXPECT_FALSE(value.Is<long>());
  EXPECT_EQ(*value.As<int>(), 42);
  EXPECT_EQ(value.As<std::string>(), nullptr);

  EXPECT_FALSE(routine.MoveNext());
  // Stepping past the end is allowed, keeps giving false and does not enter the body again.
  EXPECT_FALSE(routine.MoveNext());
  EXPECT_EQ(steps, 1);
}

TEST(RoutineTest, NestedRoutinesPassTheirItemsToTheStepper) {
  int bodySteps = 0;
  Routine routine = Outer(bodySteps);
  // Empty and finished nested routines cost no step: the yielder goes straight on.
  EXPECT_EQ(StepAll(routine), (std::vector<std::string>{"a", "b", "c", "wait", "d"}));
  EXPECT_EQ(bodySteps, 1);
}

TEST(RoutineTest, InnermostWaitIsCurrent) {
  int bodySteps = 0;
  Routine routine = Outer(bodySteps);
  // The four steps are "a", "b", "c" and then the two-second wait, three routines deep but read
  // from the outermost one.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(routine.MoveNext());
  EXPECT_DOUBLE_EQ(routine.Current().Get<RoutineItem::ScaledSeconds>()->seconds, 2.0);
}

TEST(RoutineTest, RoutineSteppedBeforeBeingYieldedKeepsItsStandingItem) {
  std::string peeked;
  Routine routine = [](std::string& peeked) -> Routine {
    Routine middle = Middle();
    // Runs middle up to "b", so that it already stands on an item when it is yielded below.
    middle.MoveNext();
    peeked = *middle.Current().Value().As<std::string>();
    co_yield std::move(middle);
    co_yield Yield::Value(std::string("after"));
  }(peeked);
  // "b" was seen by the routine that peeked and is seen again by the stepper: its step is not skipped.
  EXPECT_EQ(StepAll(routine), (std::vector<std::string>{"b", "c", "wait", "after"}));
  EXPECT_EQ(peeked, "b");
}

TEST(RoutineTest, RunToEndReturnsTheLastValue) {
  // The last value comes from the nested routine, after the outer 1. The wait that follows it
  // neither replaces nor clears it.
  EXPECT_EQ(*RunToEnd([]() -> Routine {
               co_yield Yield::Value(1);
               co_yield Text("nested");
               co_yield Wait::Seconds(100);
             }())
                 .As<std::string>(),
            "nested");
  EXPECT_FALSE(RunToEnd(Empty()).HasValue());
  EXPECT_FALSE(RunToEnd(Routine()).HasValue());
}

Routine Throws(int& live) {
  Alive alive(live);
  co_yield nullptr;
  throw std::runtime_error("bad chart");
}

TEST(RoutineTest, NestedExceptionIsRethrownAtTheYieldThatRanIt) {
  int live = 0;
  Routine routine = [](int& live) -> Routine {
    Alive alive(live);
    std::string caught;
    try {
      // The first step reports the nullptr yielded by Throws. The second resumes Throws, and its
      // exception comes out of this co_yield, inside the try block.
      co_yield Throws(live);
    } catch (const std::runtime_error& e) {
      // C++ allows no co_yield inside a catch handler, so the message is copied out and yielded
      // after it.
      caught = e.what();
    }
    co_yield Yield::Value(caught);
  }(live);
  EXPECT_EQ(StepAll(routine), (std::vector<std::string>{"wait", "bad chart"}));
  EXPECT_EQ(live, 0);
}

TEST(RoutineTest, UncaughtExceptionEndsTheRoutineAndDestroysItsFrames) {
  int live = 0;
  Routine routine = [](int& live) -> Routine {
    Alive alive(live);
    co_yield Throws(live);
  }(live);
  ASSERT_TRUE(routine.MoveNext());
  EXPECT_EQ(live, 2);
  EXPECT_THROW(routine.MoveNext(), std::runtime_error);
  EXPECT_EQ(live, 0);
  EXPECT_FALSE(routine.MoveNext());
}

// Nests itself depth times, adding a "+" to the name per level: "o" with depth 2 gives "o", "o+"
// and "o++". Each frame writes its name to destroyed as it goes.
Routine Marked(int& live, std::vector<std::string>& destroyed, std::string name, int depth) {
  struct Mark {
    std::vector<std::string>& destroyed;
    std::string name;
    ~Mark() { destroyed.push_back(name); }
  } mark{destroyed, name};
  Alive alive(live);
  if (depth > 0) co_yield Marked(live, destroyed, name + "+", depth - 1);
  co_yield nullptr;
}

TEST(RoutineTest, DisposeAndDestructionFreeEveryFrameInnermostFirst) {
  int live = 0;
  std::vector<std::string> destroyed;
  Routine routine = Marked(live, destroyed, "o", 2);
  ASSERT_TRUE(routine.MoveNext());
  EXPECT_EQ(live, 3);
  routine.Dispose();
  EXPECT_EQ(live, 0);
  EXPECT_EQ(destroyed, (std::vector<std::string>{"o++", "o+", "o"}));
  EXPECT_FALSE(routine.MoveNext());

  {
    Routine moved = Marked(live, destroyed, "m", 1);
    moved.MoveNext();
    Routine target = std::move(moved);
    EXPECT_FALSE(moved.MoveNext());
    EXPECT_EQ(live, 2);
    // Assigning over a running routine frees both of its frames. The new body has not been stepped
    // yet, so its Alive does not exist and the count is 0, not 1.
    target = Marked(live, destroyed, "n", 0);
    EXPECT_EQ(live, 0);
    target.MoveNext();
    EXPECT_EQ(live, 1);
  }
  EXPECT_EQ(live, 0);
}

// Where the native stack stands in the caller.
[[gnu::noinline]] uintptr_t StackMark() {
  // Level 0 is this function's own frame. As the function is never inlined, that frame lies next
  // to its caller's and can stand for the caller's depth.
  return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
}

Routine Deep(int& live, std::vector<uintptr_t>& marks, int depth) {
  Alive alive(live);
  marks.push_back(StackMark());
  if (depth == 0) {
    co_yield Yield::Value(std::string("bottom"));
  } else {
    co_yield Deep(live, marks, depth - 1);
  }
}

TEST(RoutineTest, DeepNestingRunsWithoutGrowingTheStack) {
  constexpr int kDepth = 10000;
  int live = 0;
  std::vector<uintptr_t> marks;
  Routine routine = Deep(live, marks, kDepth);
  ASSERT_TRUE(routine.MoveNext());
  EXPECT_EQ(*routine.Current().Value().As<std::string>(), "bottom");
  // Depths 10000 down to 0 make 10001 frames, all entered within a single MoveNext.
  EXPECT_EQ(live, kDepth + 1);
  // Every level runs at the same native depth: nesting costs heap frames only.
  auto [low, high] = std::minmax_element(marks.begin(), marks.end());
  // Native recursion would fail this clearly: even 16 bytes per level would spread the marks over
  // 160000 bytes.
  EXPECT_LT(*high - *low, 1024u);
  EXPECT_FALSE(routine.MoveNext());
  EXPECT_EQ(live, 0);

  // Disposing of a suspended chain is another way out than running it to its end, so it is tried
  // at the full depth as well.
  Routine abandoned = Deep(live, marks, kDepth);
  abandoned.MoveNext();
  abandoned.Dispose();
  EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace engine
