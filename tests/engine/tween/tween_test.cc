/*
 * Tests the life of a single tween, from creation through delay, loops and callbacks to completion
 * or kill. A tween reads its start through a getter and writes through a setter, and nothing moves
 * until the tween update of a frame, which runs between Update and LateUpdate. Quarters and Step
 * drive those frames, Linear makes a tween with a constant pace, and Note logs callbacks to log_
 * so that their order can be compared. Many tests use a range of 8 over one second, so a quarter
 * frame moves the value by 2.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "tests/engine/tween/tween_test_support.h"

namespace engine {
namespace {

class TweenTest : public tween_test::TweenFixture {
 protected:
  float value_ = 0;
};

TEST_F(TweenTest, EasesWithOutQuadByDefaultAndLandsExactlyOnTheEnd) {
  value_ = 2;
  Tween tween = Tweens::To([this] { return value_; }, [this](float v) { value_ = v; }, 10.1f, 1);
  EXPECT_EQ(value_, 2) << "nothing moves before the next tween update";
  EXPECT_EQ(Tweens::PlayingCount(), 1);
  Quarters(2);
  // OutQuad has covered 0.75 of the way at half time, so the value is 2 + 8.1 * 0.75 = 8.075.
  EXPECT_NEAR(value_, 2 + 8.1f * 0.75f, 1e-5f);
  Quarters(2);
  // Exact on purpose: start plus difference can miss 10.1 by a rounding error, so the last frame
  // must write the end itself.
  EXPECT_EQ(value_, 10.1f);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ADurationFarBelowTheFrameEndsOrWrapsWithoutHoldingTheFrame) {
  Tween once = Linear(value_, 10, 1e-15f);
  float endless = 0;
  int loops = 0;
  // A quarter second holds some 2.5e14 of these loops. Playing them one by one would hang the
  // frame, so the number crossed has to be capped.
  Linear(endless, 1, 1e-15f).SetLoops(-1).OnStepComplete([&] { ++loops; });
  Quarters(1);
  EXPECT_EQ(value_, 10);
  EXPECT_FALSE(once.IsActive());
  EXPECT_GT(loops, 0);
  EXPECT_LE(loops, 1000) << "an endless tween crosses a bounded number of loops a frame";
}

TEST_F(TweenTest, EveryValueKindReachesItsEnd) {
  int count = 0;
  Vector2 v2;
  Vector3 v3{1, 2, 3};
  Color color = Color::Black();
  Tweens::To([&] { return count; }, [&](int v) { count = v; }, 7, 1);
  Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{0.3f, -0.7f}, 1);
  Tweens::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{-1, 0.1f, 9}, 1);
  Tweens::To([&] { return color; }, [&](Color c) { color = c; }, Color{0.1f, 0.2f, 0.3f, 0.4f}, 1);
  Quarters(2);
  EXPECT_EQ(count, 5) << "7 * 0.75 rounds to 5";
  Quarters(2);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(v2, (Vector2{0.3f, -0.7f}));
  EXPECT_EQ(v3, (Vector3{-1, 0.1f, 9}));
  EXPECT_EQ(color, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST_F(TweenTest, StartIsReadAfterTheDelaySoATweenContinuesFromThePreviousOne) {
  Linear(value_, 10, 1);
  // Had it read its start when it was created, it would run from 0 and show 10 at 1.5 seconds
  // instead of 15.
  Linear(value_, 20, 1).SetDelay(1);
  Quarters(2);
  EXPECT_EQ(value_, 5);
  Quarters(2);
  EXPECT_EQ(value_, 10);
  Quarters(2);
  EXPECT_EQ(value_, 15) << "the second tween started from 10, where the first ended";
  Quarters(2);
  EXPECT_EQ(value_, 20);
}

TEST_F(TweenTest, TheFramePastTheDelayCounts) {
  // The delay uses up half of the 0.25-second frame, and the other 0.125 seconds already move the
  // value to 1.
  Linear(value_, 8, 1).SetDelay(0.125f);
  Quarters(1);
  EXPECT_EQ(value_, 1);
}

TEST_F(TweenTest, LoopsEndWhereTheirTypeSays) {
  struct Case {
    LoopType type;
    int loops;
    float afterOneAndAQuarter;
    float end;
  };
  // At 1.25 loops Restart is at 2 again, Yoyo is on its way back at 8 - 2 = 6, and Incremental has
  // gone on from 8 to 10. An even number of Yoyo loops ends at the start, an odd number at the
  // end.
  const std::vector<Case> cases = {
      {LoopType::Restart, 2, 2, 8},       {LoopType::Yoyo, 2, 6, 0},          {LoopType::Yoyo, 3, 6, 8},
      {LoopType::Incremental, 2, 10, 16}, {LoopType::Incremental, 3, 10, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << ", loops " << c.loops);
    value_ = 0;
    log_.clear();
    Tween tween = Linear(value_, 8, 1)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete(Note("step"))
                      .OnComplete(Note("complete"));
    Quarters(5);
    EXPECT_EQ(value_, c.afterOneAndAQuarter);
    EXPECT_EQ(tween.CompletedLoops(), 1);
    // Plays the rest of the loops, four quarters each, less the five already played.
    Quarters(4 * c.loops - 5);
    EXPECT_EQ(value_, c.end);
    EXPECT_EQ(Count("step"), c.loops);
    EXPECT_EQ(Count("complete"), 1);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilledEvenAcrossLongFrames) {
  Tween tween = Linear(value_, 8, 0.5f)
                    .SetLoops(-1)
                    .OnStepComplete(Note("step"))
                    .OnComplete(Note("complete"))
                    .OnKill(Note("kill"));
  // 5.25 seconds are ten and a half loops of 0.5 seconds, hence ten steps and a value of 4.
  Quarters(21);
  EXPECT_EQ(value_, 4);
  EXPECT_EQ(Count("step"), 10);
  Step(1, 2.25);  // four and a half loops in one frame
  // The long frame brings the total to exactly 15 loops, and on that boundary the value belongs to
  // the start of the next loop, not to the end of the last.
  EXPECT_EQ(value_, 0);
  EXPECT_EQ(Count("step"), 15);
  EXPECT_TRUE(tween.IsActive());
  tween.Kill();
  EXPECT_EQ(log_.back(), "kill");
  EXPECT_EQ(Count("complete"), 0);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RelativeAndFromChooseTheEnds) {
  struct Case {
    const char* name;
    bool relative;
    bool from;
    float afterAQuarter;
    float end;
  };
  // The start is 2 and the argument 3. Relative makes the far end 2 + 3 = 5, and From swaps the
  // ends, so both together run from 5 back to 2.
  const std::vector<Case> cases = {
      {"plain", false, false, 2.25f, 3},
      {"relative", true, false, 2.75f, 5},
      {"from", false, true, 2.75f, 2},
      {"relative from", true, true, 4.25f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    value_ = 2;
    Tween tween = Linear(value_, 3, 1).SetRelative(c.relative);
    if (c.from) tween.From();
    Quarters(1);
    EXPECT_EQ(value_, c.afterAQuarter);
    Quarters(3);
    EXPECT_EQ(value_, c.end);
  }
}

TEST_F(TweenTest, FromShowsItsFromValueWhileItsDelayRuns) {
  value_ = 1;
  Linear(value_, 0, 1).From().SetDelay(1);
  EXPECT_EQ(value_, 1);
  // The from value appears with the first update, although the delay has three more quarters to
  // go. The creating call itself writes nothing.
  Quarters(1);
  EXPECT_EQ(value_, 0);
  Quarters(4);
  EXPECT_EQ(value_, 0.25f);
}

TEST_F(TweenTest, SnappingRoundsToWholeNumbers) {
  Linear(value_, 10, 1).SetSnapping();
  // Three frames of 0.125 seconds reach 0.375 of the way to 10.
  Step(3, 0.125);
  EXPECT_EQ(value_, 4) << "3.75 snapped";
}

TEST_F(TweenTest, ZeroDurationAppliesItsEndAtTheNextUpdate) {
  value_ = 1;
  Tween now = Linear(value_, 7, 0).OnComplete(Note("complete"));
  EXPECT_EQ(value_, 1);
  Quarters(1);
  EXPECT_EQ(value_, 7);
  EXPECT_EQ(Count("complete"), 1);

  // A delay still holds back a tween without duration: at 0.25 seconds the old 7 stands, and the
  // end is applied when 0.5 is reached.
  Linear(value_, 9, 0).SetDelay(0.5f);
  Quarters(1);
  EXPECT_EQ(value_, 7);
  Quarters(1);
  EXPECT_EQ(value_, 9);
}

// Makes a tween in its first Update and notes what LateUpdate sees.
class TweenInUpdate : public Component {
 public:
  float value = 0;
  // Starts at -1, a value the tween cannot produce, so a LateUpdate that never ran would show.
  float seenInLateUpdate = -1;
  void Update() override {
    // Update runs each frame, so without this flag a new tween would join the others every time.
    if (!made_)
      Tweens::To([this] { return value; }, [this](float v) { value = v; }, 8, 1).SetEase(Ease::Linear);
    made_ = true;
  }
  void LateUpdate() override { seenInLateUpdate = value; }

 private:
  bool made_ = false;
};

TEST_F(TweenTest, ATweenMadeInUpdateMovesInThatFrameBeforeLateUpdate) {
  auto* host = GameObject::Create("host")->AddComponent<TweenInUpdate>();
  Quarters(1);
  EXPECT_EQ(host->seenInLateUpdate, 2);
}

TEST_F(TweenTest, ATweenMadeDuringTheTweenUpdateWaitsForTheNextFrame) {
  float second = 0;
  // The new tween joins while the update is walking its tweens. It must not get time from that
  // frame, so it stays at 0 and shows 2 one frame later.
  Linear(value_, 1, 0.25f).OnComplete([&] { Linear(second, 8, 1); });
  Quarters(1);
  EXPECT_EQ(value_, 1);
  EXPECT_EQ(second, 0);
  Quarters(1);
  EXPECT_EQ(second, 2);
}

TEST_F(TweenTest, UnscaledTweensRunWhileScaledOnesFollowTheTimeScale) {
  float scaled = 0;
  float unscaled = 0;
  Linear(scaled, 8, 1);
  Linear(unscaled, 8, 1).SetUnscaledTime();
  Time::SetTimeScale(0);
  Quarters(2);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 4);
  // At half scale, two quarter frames give the scaled tween 0.25 seconds, so it reaches 2. The
  // unscaled one gets the full 0.5 and finishes.
  Time::SetTimeScale(0.5f);
  Quarters(2);
  EXPECT_EQ(scaled, 2);
  EXPECT_EQ(unscaled, 8);
}

TEST_F(TweenTest, CallbacksRunInOrder) {
  Linear(value_, 8, 0.5f)
      .SetLoops(2)
      .OnStart(Note("start"))
      .OnUpdate(Note("update"))
      .OnStepComplete(Note("step"))
      .OnComplete(Note("complete"))
      .OnKill(Note("kill"));
  Quarters(5);
  // Four frames bring four updates, and the fifth adds nothing because the tween has ended. Where
  // one loop runs into the next, the step comes before that frame's update; at the very end it
  // comes after the update, followed by complete and kill.
  EXPECT_EQ(log_, (std::vector<std::string>{"start", "update", "step", "update", "update", "update", "step",
                                            "complete", "kill"}));
}

TEST_F(TweenTest, ACallbackCanKillOrCompleteItsOwnTween) {
  // The handle must exist before the lambda captures it by reference, and it is assigned before
  // the first frame runs the callback.
  Tween killer;
  killer = Linear(value_, 8, 1)
               .OnUpdate([&] {
                 if (value_ >= 4) killer.Kill();
               })
               .OnComplete(Note("complete"))
               .OnKill(Note("kill"));
  Quarters(6);
  // Killed at 4 after two frames; the remaining four neither move the value nor report completion.
  EXPECT_EQ(value_, 4);
  EXPECT_EQ(log_, (std::vector<std::string>{"kill"}));
  EXPECT_FALSE(killer.IsActive());

  log_.clear();
  float other = 0;
  Tween completer;
  completer = Linear(other, 8, 1)
                  .OnStart([&] { completer.Complete(); })
                  .OnComplete(Note("complete"))
                  .OnKill(Note("kill"));
  Quarters(1);
  EXPECT_EQ(other, 8);
  EXPECT_EQ(log_, (std::vector<std::string>{"complete", "kill"}));
  Quarters(4);
  EXPECT_EQ(Count("complete"), 1);
}

TEST_F(TweenTest, ACallbackCanKillTweensLaterInTheUpdateAndMakeNewOnes) {
  float victim = 0;
  float late = 0;
  Linear(value_, 8, 1).OnUpdate([&] {
    // KillById returns how many tweens it reached. That is 1 only the first time, so the later
    // updates make no more tweens.
    if (Tweens::KillById(1) == 1) Linear(late, 8, 1);
  });
  Linear(victim, 8, 1).SetId(1);
  Quarters(1);
  EXPECT_EQ(victim, 0) << "killed before its turn in the update";
  EXPECT_EQ(late, 0);
  Quarters(1);
  EXPECT_EQ(late, 2);
  EXPECT_EQ(Tweens::ActiveCount(), 2);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheTweenGoesOnWhileAThrowingSetterEndsIt) {
  LogCapture log;
  Tween survivor = Linear(value_, 8, 0.5f).OnUpdate([] { throw std::runtime_error("update failed"); });
  float broken = 0;
  Tween failing =
      Tweens::To([&] { return broken; }, [](float) { throw std::runtime_error("setter failed"); }, 1, 1);
  Quarters(2);
  EXPECT_EQ(value_, 8);
  EXPECT_TRUE(log.Contains("update failed", LogLevel::kError));
  EXPECT_TRUE(log.Contains("setter failed", LogLevel::kError));
  EXPECT_FALSE(failing.IsActive());
}

TEST_F(TweenTest, KillByIdOrTargetCompletesOnlyWhenAsked) {
  for (bool complete : {false, true}) {
    for (std::string by : {"number", "text", "target"}) {
      SCOPED_TRACE(by + (complete ? ", completing" : ""));
      value_ = 0;
      log_.clear();
      GameObject* owner = GameObject::Create("owner");
      // Made with To and the default ease, so half time gives 8 * 0.75 = 6, and not the 4 that
      // Linear would show.
      Tween tween = Tweens::To([this] { return value_; }, [this](float v) { value_ = v; }, 8, 1)
                        .OnComplete(Note("complete"))
                        .OnKill(Note("kill"));
      float bystander = 0;
      // Has a different id and target, so a kill that reaches too far shows in the count or in the
      // check for id 99.
      Linear(bystander, 1, 5).SetId(99).SetTarget(GameObject::Create("other"));
      if (by == "number") tween.SetId(7);
      if (by == "text") tween.SetId("fade");
      if (by == "target") tween.SetTarget(owner);
      Quarters(2);
      ASSERT_EQ(value_, 6);

      int reached = 0;
      if (by == "number") reached = complete ? Tweens::CompleteById(7) : Tweens::KillById(7);
      if (by == "text") reached = Tweens::KillById("fade", complete);
      if (by == "target") reached = complete ? Tweens::Complete(owner) : Tweens::Kill(owner);
      EXPECT_EQ(reached, 1);
      EXPECT_EQ(value_, complete ? 8 : 6);
      EXPECT_EQ(Count("complete"), complete ? 1 : 0);
      // The kill callback runs once in both cases, since a completed tween is ended as well.
      EXPECT_EQ(Count("kill"), 1);
      EXPECT_FALSE(tween.IsActive());
      EXPECT_FALSE(Tweens::IsTweening(owner));
      EXPECT_TRUE(Tweens::IsTweening(99));
      // Ends the bystander's tween, which writes to a local variable of this loop body, before
      // that variable goes out of scope.
      Tweens::KillAll();
    }
  }
}

TEST_F(TweenTest, TweensDieSilentlyWithTheirDestroyedTarget) {
  GameObject* owner = GameObject::Create("owner");
  // Targets the transform, while the next tween targets the game object itself. Destroying the
  // owner has to end both, even though one of them is paused.
  Tween move = Tweens::Move(owner->GetTransform(), {8, 0, 0}, 1).SetEase(Ease::Linear);
  Tween paused = Linear(value_, 8, 1).SetTarget(owner).OnComplete(Note("complete")).OnKill(Note("kill"));
  Quarters(1);
  paused.Pause();
  EXPECT_TRUE(Tweens::IsTweening(owner->GetTransform()));
  EXPECT_TRUE(Tweens::IsTweening(owner));
  // The raw pointer must not be used once the object is destroyed; the Ref can still be asked
  // whether it is alive.
  const Ref<Transform> transform(owner->GetTransform());

  engine::Destroy(owner);
  Quarters(1);  // still alive through this frame: the destroy flush ends it
  EXPECT_FALSE(transform.IsAlive());
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(paused.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  Quarters(4);
  // Frozen where it was paused, with neither complete nor kill reported.
  EXPECT_EQ(value_, 2);
  EXPECT_TRUE(log_.empty());
}

TEST_F(TweenTest, PausePlayAndRestart) {
  Tween tween = Linear(value_, 8, 1).SetDelay(0.5f).SetId("pulse").OnStart(Note("start"));
  Quarters(4);
  EXPECT_EQ(value_, 4);
  tween.Pause();
  Quarters(4);
  EXPECT_EQ(value_, 4);
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_EQ(Tweens::PlayingCount(), 0);
  EXPECT_TRUE(Tweens::IsTweening("pulse")) << "a paused tween is still alive";
  // Play goes on from 4 without waiting out the delay again, unlike Restart below.
  tween.Play();
  Quarters(1);
  EXPECT_EQ(value_, 6);
  tween.Restart();
  EXPECT_EQ(value_, 0) << "restart shows the start at once";
  Quarters(2);
  EXPECT_EQ(value_, 0) << "and waits out the delay again";
  Quarters(2);
  EXPECT_EQ(value_, 4);
  // Restarting does not report the start a second time.
  EXPECT_EQ(Count("start"), 1);
}

TEST_F(TweenTest, CompleteJumpsToTheEndOfTheLastLoop) {
  struct Case {
    LoopType type;
    int loops;
    float end;
  };
  // Three Yoyo loops finish at the far end and two at the start, and two Incremental loops add up
  // to 16. An endless tween has no last loop, so it takes the end of a single one, 8.
  const std::vector<Case> cases = {{LoopType::Yoyo, 3, 8},
                                   {LoopType::Yoyo, 2, 0},
                                   {LoopType::Incremental, 2, 16},
                                   {LoopType::Restart, -1, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << ", loops " << c.loops);
    value_ = 0;
    log_.clear();
    Tween tween = Linear(value_, 8, 1)
                      .SetDelay(5)
                      .SetLoops(c.loops, c.type)
                      .OnStart(Note("start"))
                      .OnComplete(Note("complete"));
    Quarters(1);
    // Called 0.25 seconds into a delay of 5, before the tween has started. The start callback must
    // still come before complete.
    tween.Complete();
    EXPECT_EQ(value_, c.end);
    EXPECT_EQ(log_, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FALSE(tween.IsActive());
  }
}

}  // namespace
}  // namespace engine
