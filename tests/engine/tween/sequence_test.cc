/*
 * Checks how a sequence lays tweens, gaps and callbacks on one timeline and plays them as a unit.
 * Tests build a sequence with chained calls, then advance simulated time with Quarters, in frames
 * of 0.25 seconds, or with Step, and compare the fixture's floats with values worked out by hand.
 * Note and Count record callbacks in the fixture's log_, so tests that loop over cases clear it
 * and reset the values first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "tests/engine/tween/tween_test_support.h"

namespace engine {
namespace {

class SequenceTest : public tween_test::TweenFixture {
 protected:
  float a_ = 0, b_ = 0, c_ = 0, d_ = 0;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackPlaceItemsOnTheTimeline) {
  c_ = 0.5f;
  // The layout in seconds: a_ runs 0 to 1, b_ 0 to 0.5, d_ 0.5 to 1 and c_ 1 to 2. The interval
  // ends at 2.5, where the callback sits. Join and Insert do not move the end at which the next
  // Append goes.
  Sequence seq = Tweens::NewSequence()
                     .Append(Linear(a_, 1, 1))
                     .Join(Linear(b_, 1, 0.5f))
                     .Append(Linear(c_, 1, 1))
                     .Insert(0.5f, Linear(d_, 1, 0.5f))
                     .AppendInterval(0.5f)
                     .AppendCallback(Note("callback"))
                     .OnComplete(Note("complete"));
  EXPECT_EQ(seq.Duration(), 2.5f);
  Quarters(2);
  EXPECT_EQ(a_, 0.5f);
  EXPECT_EQ(b_, 1);
  EXPECT_EQ(d_, 0);
  EXPECT_EQ(c_, 0.5f);
  Quarters(2);
  EXPECT_EQ(a_, 1);
  EXPECT_EQ(d_, 1);
  EXPECT_EQ(c_, 0.5f) << "starts now, reading its start";
  Quarters(2);
  // Halfway from the 0.5 it read at its start to 1.
  EXPECT_EQ(c_, 0.75f);
  Quarters(3);
  EXPECT_EQ(c_, 1);
  // At 2.25 seconds the timeline is still inside the interval.
  EXPECT_TRUE(log_.empty());
  Quarters(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"callback", "complete"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, ChildrenChainOnOneValueEvenWhenOneFrameCrossesBoth) {
  Tweens::NewSequence().Append(Linear(a_, 5, 1)).Append(Linear(a_, 10, 1));
  // One frame of 1.5 seconds ends the first tween at 5, and only then does the second read its
  // start, so half of its way to 10 is 7.5.
  Step(1, 1.5);
  EXPECT_EQ(a_, 7.5f);
  Step(1, 0.5);
  EXPECT_EQ(a_, 10);
}

TEST_F(SequenceTest, LoopsReplayTheWholeTimeline) {
  struct Case {
    LoopType type;
    float afterOneAndAHalf;
    float end;
    int callbacks;
  };
  // Both types show 2 at 1.5 seconds, one on the way up and one on the way down. The backward pass
  // of Yoyo does not fire the callback again, hence 1 against 2.
  for (const Case& c : {Case{LoopType::Restart, 2, 4, 2}, Case{LoopType::Yoyo, 2, 0, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    a_ = 0;
    log_.clear();
    Tweens::NewSequence()
        .Append(Linear(a_, 4, 1))
        .AppendCallback(Note("callback"))
        .SetLoops(2, c.type)
        .OnStepComplete(Note("step"));
    Quarters(6);
    EXPECT_EQ(a_, c.afterOneAndAHalf);
    Quarters(2);
    EXPECT_EQ(a_, c.end);
    EXPECT_EQ(Count("callback"), c.callbacks);
    EXPECT_EQ(Count("step"), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
  }
}

TEST_F(SequenceTest, NestedSequencesKeepTheirOwnLoops) {
  // Its two loops take one second in the parent, so b_ starts at 1 and not at 0.5.
  Sequence inner = Tweens::NewSequence().Append(Linear(a_, 1, 0.5f)).SetLoops(2, LoopType::Yoyo);
  Tweens::NewSequence().Append(inner).Append(Linear(b_, 1, 0.5f));
  Quarters(2);
  EXPECT_EQ(a_, 1);
  Quarters(2);
  EXPECT_EQ(a_, 0);
  EXPECT_EQ(b_, 0);
  Quarters(2);
  EXPECT_EQ(b_, 1);
}

TEST_F(SequenceTest, DelayThenKillOrCompleteByIdOrTarget) {
  for (bool complete : {false, true}) {
    for (bool byTarget : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "complete " << complete << ", by target " << byTarget);
      a_ = 0;
      log_.clear();
      GameObject* owner = GameObject::Create("owner");
      Sequence seq =
          Tweens::NewSequence().Append(Linear(a_, 4, 1)).SetDelay(0.5f).OnComplete(Note("complete"));
      if (byTarget) {
        seq.SetTarget(owner);
      } else {
        seq.SetId("intro");
      }
      Quarters(2);
      EXPECT_EQ(a_, 0);
      Quarters(2);
      EXPECT_EQ(a_, 2);
      const int reached = byTarget ? Tweens::Kill(owner, complete) : Tweens::KillById("intro", complete);
      EXPECT_EQ(reached, 1);
      EXPECT_EQ(a_, complete ? 4 : 2);
      EXPECT_EQ(Count("complete"), complete ? 1 : 0);
      // Further frames must change nothing, whether the sequence was killed or completed.
      Quarters(4);
      EXPECT_EQ(a_, complete ? 4 : 2);
    }
  }
}

TEST_F(SequenceTest, ASequenceOwnsItsTweens) {
  LogCapture log;
  Tween child = Linear(a_, 4, 1).SetId("child");
  Sequence seq = Tweens::NewSequence().Append(child);
  EXPECT_EQ(Tweens::PlayingCount(), 1) << "only the sequence is top-level";
  EXPECT_EQ(Tweens::KillById("child"), 0);
  // A direct kill of a child is refused with a warning; the child plays on until its sequence is
  // killed.
  child.Kill();
  EXPECT_TRUE(log.Contains("inside a sequence", LogLevel::kWarning));
  Quarters(2);
  EXPECT_EQ(a_, 2);
  EXPECT_TRUE(child.IsActive());
  seq.Kill();
  EXPECT_FALSE(child.IsActive());
}

TEST_F(SequenceTest, ACallbackThatKillsItsSequenceStopsTheRest) {
  // Declared before it is assigned so that the lambda can capture it by reference. The callback
  // first runs in Step, when the handle is set.
  Sequence seq;
  seq = Tweens::NewSequence()
            .Append(Linear(a_, 1, 0.5f))
            .AppendCallback([&] { seq.Kill(); })
            .Append(Linear(b_, 1, 0.5f))
            .OnKill(Note("kill"));
  // The frame reaches 0.25 seconds past the callback, so b_ would show 0.5 if the kill did not
  // stop the walk at once.
  Step(1, 0.75);
  EXPECT_EQ(a_, 1);
  EXPECT_EQ(b_, 0);
  EXPECT_EQ(log_, (std::vector<std::string>{"kill"}));
  Quarters(4);
  EXPECT_EQ(b_, 0);
}

TEST_F(SequenceTest, BuildingIsRefusedWhenItWouldBreakTheTimeline) {
  LogCapture log;
  Sequence seq = Tweens::NewSequence().Append(Linear(a_, 1, 1));
  seq.Append(seq);
  Sequence other = Tweens::NewSequence();
  Tween shared = Linear(b_, 1, 1);
  seq.Append(shared);
  other.Append(shared);
  Tween forever = Linear(c_, 1, 0.5f).SetLoops(-1);
  other.Append(forever);
  // One second each for a_ and the shared tween; appending the sequence to itself added nothing.
  EXPECT_EQ(seq.Duration(), 2);
  EXPECT_EQ(other.Duration(), 0.5f) << "a child that loops forever plays once";

  Tween running = Linear(d_, 1, 1);
  Quarters(1);
  seq.Append(Linear(d_, 1, 1));
  EXPECT_EQ(seq.Duration(), 2) << "the sequence began";
  Sequence late = Tweens::NewSequence().Append(running);
  EXPECT_EQ(late.Duration(), 0) << "the tween began";
  int warnings = 0;
  for (const auto& line : log.Lines()) warnings += line.level == LogLevel::kWarning;
  // One warning each for the self-append, the shared tween, the endless child, the append after
  // the start and the running tween.
  EXPECT_EQ(warnings, 5);
}

}  // namespace
}  // namespace engine
