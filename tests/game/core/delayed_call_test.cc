/*
 * Checks DelayedCall::WaitThenInvoke, a routine that waits a span of game time and then calls back
 * once. Each test starts it on a host component and steps the world by fixed frames, counting the
 * callbacks. The host decides the routine's life: an ordinary one takes it along when destroyed or
 * deactivated, while the persistent CoroutineFunction carries it across scene changes.
 */
#include "game/core/delayed_call.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/core/coroutine_function.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class Host : public engine::Component {};

class CoreDelayedCall : public engine::testing::WorldTest {
 protected:
  Host* MakeHost() { return engine::GameObject::Create("host")->AddComponent<Host>(); }
  int calls_ = 0;
  std::function<void()> count_ = [this] { ++calls_; };
};

struct ScaleCase {
  float timeScale;
  int framesUntilCall;  // frames of 0.125 s of real time; -1: never within 40 frames
};

class CoreDelayedCallScale : public CoreDelayedCall, public ::testing::WithParamInterface<ScaleCase> {};

// A frame advances game time by 0.125 times the scale, so one second takes 8 frames at scale 1 and
// 16 at scale 0.5. At scale 0 it never passes, and the limit of 40 frames ends the loop. Both
// 0.125 and 0.0625 are exact in binary, so the frame counts don't hang on rounding.
TEST_P(CoreDelayedCallScale, WaitsScaledGameTime) {
  engine::Time::SetTimeScale(GetParam().timeScale);
  MakeHost()->StartCoroutine(DelayedCall::WaitThenInvoke(1.0f, count_));
  int frames = 0;
  while (calls_ == 0 && frames < 40) {
    Step(1, 0.125);
    ++frames;
  }
  EXPECT_EQ(calls_ ? frames : -1, GetParam().framesUntilCall);
}

INSTANTIATE_TEST_SUITE_P(Scales, CoreDelayedCallScale,
                         ::testing::Values(ScaleCase{1.0f, 8}, ScaleCase{0.5f, 16}, ScaleCase{0.0f, -1}));

TEST_F(CoreDelayedCall, StoppedClockResumesWhenTheTimeScaleIsRaised) {
  engine::Time::SetTimeScale(0);
  MakeHost()->StartCoroutine(DelayedCall::WaitThenInvoke(1.0f, count_));
  Step(20, 0.125);
  EXPECT_EQ(calls_, 0);
  engine::Time::SetTimeScale(1);
  Step(8, 0.125);
  EXPECT_EQ(calls_, 1);
}

// Zero and negative waits still put the call off to the next frame, so the code that starts one
// can finish its own work first.
TEST_F(CoreDelayedCall, NeverCallsBackInsideTheStartingCall) {
  for (float time : {0.0f, -1.0f}) {
    calls_ = 0;
    MakeHost()->StartCoroutine(DelayedCall::WaitThenInvoke(time, count_));
    EXPECT_EQ(calls_, 0) << time;
    Step();
    EXPECT_EQ(calls_, 1) << time;
    Step(3);
    EXPECT_EQ(calls_, 1) << "calls back once";
  }
}

TEST_F(CoreDelayedCall, TheWaitCountsFromTheStartNotFromBuilding) {
  engine::Routine routine = DelayedCall::WaitThenInvoke(1.0f, count_);
  // These 1.25 seconds pass before the routine is started and must not count. The call then comes
  // on the eighth frame after the start, not on the first.
  Step(10, 0.125);
  MakeHost()->StartCoroutine(std::move(routine));
  Step(7, 0.125);
  EXPECT_EQ(calls_, 0);
  Step(1, 0.125);
  EXPECT_EQ(calls_, 1);
}

TEST_F(CoreDelayedCall, AnEmptyCallbackJustEnds) {
  Host* host = MakeHost();
  engine::RoutineHandle handle = host->StartCoroutine(DelayedCall::WaitThenInvoke(0.0f, nullptr));
  Step();
  EXPECT_FALSE(world_->Routines().IsRunning(handle));
}

TEST_F(CoreDelayedCall, AThrowingCallbackIsContained) {
  engine::LogCapture log;
  MakeHost()->StartCoroutine(DelayedCall::WaitThenInvoke(0.0f, [] { throw std::runtime_error("boom"); }));
  Step();
  EXPECT_TRUE(log.Contains("boom", engine::LogLevel::kError));
}

TEST_F(CoreDelayedCall, DroppedWithADestroyedOrDeactivatedHostButNotOnThePersistentHost) {
  Host* destroyed = MakeHost();
  Host* deactivated = MakeHost();
  // Counted apart from calls_, which the two dropped callbacks share, so the one call that
  // survives can't hide a wrong one.
  int onHost = 0;
  destroyed->StartCoroutine(DelayedCall::WaitThenInvoke(0.5f, count_));
  deactivated->StartCoroutine(DelayedCall::WaitThenInvoke(0.5f, count_));
  CoroutineFunction::Instance()->StartCoroutine(DelayedCall::WaitThenInvoke(0.5f, [&] { ++onHost; }));
  engine::Destroy(destroyed->GetGameObject());
  deactivated->GetGameObject()->SetActive(false);
  Step(8, 0.125);
  EXPECT_EQ(calls_, 0);
  EXPECT_EQ(onHost, 1);
}

TEST_F(CoreDelayedCall, StoppingAHostRoutineByItsHandleDropsTheCall) {
  CoroutineFunction* host = CoroutineFunction::Instance();
  engine::RoutineHandle handle = host->StartCoroutine(DelayedCall::WaitThenInvoke(0.5f, count_));
  host->StopCoroutine(handle);
  Step(8, 0.125);
  EXPECT_EQ(calls_, 0);
}

TEST_F(CoreDelayedCall, ThePersistentHostCarriesRoutinesAcrossSceneChanges) {
  // The scene to load must be registered first; its empty builder adds nothing to it.
  engine::SceneManager::Register("CoreDelayedCallNext", [] {});
  CoroutineFunction* host = CoroutineFunction::Instance();
  EXPECT_EQ(host->ObjectName(), "CoroutineFunction");
  host->StartCoroutine(DelayedCall::WaitThenInvoke(0.5f, count_));
  engine::SceneManager::LoadScene("CoreDelayedCallNext");
  Step(8, 0.125);
  EXPECT_EQ(calls_, 1);
  EXPECT_EQ(CoroutineFunction::Instance(), host);
}

}  // namespace
}  // namespace tapline
