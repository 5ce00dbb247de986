/*
 * Checks when a component's coroutines advance, when they end, and how their waits measure time.
 * The routines report through references to the test's locals, while Step drives the frames, so
 * the expected values are counts of resumptions. A parameterized fixture repeats the wait test
 * under several time scales.
 */
#include <gtest/gtest.h>

#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

// Routines are started on a component, so the tests need one to own them; it adds no hooks of its
// own.
class Host : public Component {};

// The coroutine holds a reference, so the caller's counter must outlive the last resumption.
Routine CountFrames(int& count) {
  for (;;) {
    ++count;
    co_yield Wait::NextFrame();
  }
}

Routine AfterSeconds(float seconds, bool& done) {
  co_yield Wait::Seconds(seconds);
  done = true;
}

Routine AfterRealSeconds(float seconds, bool& done) {
  co_yield Wait::Realtime(seconds);
  done = true;
}

using ComponentRoutinesTest = testing::WorldTest;

TEST_F(ComponentRoutinesTest, FirstStepRunsInsideStartCall) {
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  int count = 0;
  host->StartCoroutine(CountFrames(count));
  EXPECT_EQ(count, 1);
  // One count came from the start call and three frames add one each: 1 + 3 = 4.
  Step(3);
  EXPECT_EQ(count, 4);
}

TEST_F(ComponentRoutinesTest, StopsOnDeactivationAndDestroyButNotOnDisable) {
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  int count = 0;
  host->StartCoroutine(CountFrames(count));
  host->SetEnabled(false);
  Step();
  EXPECT_EQ(count, 2) << "a disabled component's routines go on";
  host->GetGameObject()->SetActive(false);
  Step();
  host->GetGameObject()->SetActive(true);
  Step();
  EXPECT_EQ(count, 2) << "deactivation ends them, re-activation does not resume them";

  int other = 0;
  host->StartCoroutine(CountFrames(other));
  Destroy(host->GetGameObject());
  // The start call counts 1 and the destroy frame 2; the two frames after it add nothing.
  Step(3);
  EXPECT_EQ(other, 2) << "the destroy frame still ran the routine once";
}

TEST_F(ComponentRoutinesTest, InactiveObjectCannotStartRoutines) {
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  host->GetGameObject()->SetActive(false);
  int count = 0;
  EXPECT_FALSE(host->StartCoroutine(CountFrames(count)));
  EXPECT_EQ(count, 0);
}

struct TimeScaleCase {
  float scale;
  int frames;  // frames of 0.125 s until a 0.5 s scaled wait ends; -1: never
};

class TimeScaleRoutines : public ComponentRoutinesTest,
                          public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(TimeScaleRoutines, ScaledWaitsFollowTimeScaleRealtimeWaitsDoNot) {
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  Time::SetTimeScale(GetParam().scale);
  bool scaledDone = false, realDone = false;
  host->StartCoroutine(AfterSeconds(0.5f, scaledDone));
  host->StartCoroutine(AfterRealSeconds(0.5f, realDone));
  int frames = 0;
  // The cap ends the loop at scale 0, where scaled time stands still and the wait cannot finish.
  while (!scaledDone && frames < 30) {
    Step(1, 0.125);
    ++frames;
    // Four frames of 0.125 s make 0.5 real seconds, whatever the scale.
    if (frames == 4) {
      EXPECT_TRUE(realDone);
    }
  }
  // At scale 0.5 a frame adds 0.0625 scaled seconds, so 0.5 s takes 8 frames.
  EXPECT_EQ(scaledDone ? frames : -1, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleRoutines,
                         ::testing::Values(TimeScaleCase{1.0f, 4}, TimeScaleCase{0.5f, 8},
                                           TimeScaleCase{0.0f, -1}));

}  // namespace
}  // namespace engine
