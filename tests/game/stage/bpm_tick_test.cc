/*
 * Steps a world frame by frame and checks when a BPMTick calls its listeners and how it counts
 * steps, beats and sections. A test creates a clock and a BeatRecorder, registers the recorder's
 * object with Add or AddRange, then advances time with Step; the recorder collects the tempo and
 * the time since the beat from each tick. At 120 bpm a beat lasts 0.5 s and a step 0.125 s, which
 * the expected numbers rest on.
 */
#include "game/stage/bpm_tick.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "tests/game/gameplay/notes/notes_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;
using testing::BeatRecorder;

class BPMTickTest : public engine::testing::WorldTest {
 protected:
  BPMTick* Clock(int bpm) {
    auto* clock = GameObject::Create("clock")->AddComponent<BPMTick>();
    clock->bpm = bpm;
    return clock;
  }
  // The recorder is not registered with any clock; a test has to add its object itself.
  BeatRecorder* Listener(const char* name = "listener") {
    return GameObject::Create(name)->AddComponent<BeatRecorder>();
  }
};

TEST_F(BPMTickTest, ListKeepsOneEntryPerListenerAndRefusesOthers) {
  BPMTick* clock = Clock(120);
  BeatRecorder* listener = Listener();
  GameObject* plain = GameObject::Create("plain");
  clock->Add(listener->GetGameObject());
  // A duplicate, an object without a listener and a null are all passed over, so the count stays
  // at 1.
  clock->AddRange({listener->GetGameObject(), plain, nullptr});
  ASSERT_EQ(clock->listTick.size(), 1u);

  clock->Remove(plain);
  EXPECT_EQ(clock->listTick.size(), 1u) << "an object without a listener removes nothing";
  clock->Remove(listener->GetGameObject());
  EXPECT_TRUE(clock->listTick.empty());
}

TEST_F(BPMTickTest, TicksOnceOnEachPassedBoundaryAtTheFrameAfterIt) {
  BPMTick* clock = Clock(120);
  BeatRecorder* listener = Listener();
  clock->Add(listener->GetGameObject());

  std::vector<int> tickFrames;
  std::vector<int> beatIndices;
  for (int frame = 1; frame <= 10; ++frame) {
    // A frame is noted once however many ticks it brings; the three recorded tempos below show
    // that each noted frame brought exactly one.
    const size_t before = listener->bpms.size();
    Step(1, 0.125);
    if (listener->bpms.size() > before) {
      tickFrames.push_back(frame);
      // Read after the tick, so it already names the next boundary: the tick for 0 s leaves 1,
      // which stands for 0.5 s.
      beatIndices.push_back(clock->beatIndex);
    }
  }
  // Frames end at 0.125 s, 0.25 s …: the one ending exactly on 0.5 s does not tick.
  EXPECT_EQ(tickFrames, (std::vector<int>{1, 5, 9}));
  EXPECT_EQ(beatIndices, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(listener->bpms, (std::vector<int>{120, 120, 120}));
  for (float since : listener->sinceBeats) EXPECT_FLOAT_EQ(since, 0.125f) << "each beat passed 0.125 s before";
  EXPECT_FLOAT_EQ(clock->timePerBeat, 0.5f);
}

TEST_F(BPMTickTest, ALongFrameTicksOnceAndJumpsToTheNextBoundary) {
  BPMTick* clock = Clock(120);
  BeatRecorder* listener = Listener();
  clock->Add(listener->GetGameObject());
  // The frame passes the boundaries at 0, 0.5 and 1 s but yields one tick, and the index moves on
  // to 3, the boundary at 1.5 s.
  Step(1, 1.3);
  EXPECT_EQ(listener->bpms.size(), 1u);
  EXPECT_NEAR(listener->sinceBeats.at(0), 0.3f, 1e-5f) << "the last boundary passed, at 1 s";
  EXPECT_EQ(clock->beatIndex, 3);
  EXPECT_EQ(clock->currentStep, 10) << "1.3 s at 120 bpm is 10.4 steps";
  EXPECT_EQ(clock->currentBeat, 2);
  EXPECT_EQ(clock->currentSection, 0);
}

TEST_F(BPMTickTest, InactiveListenersStayListedAndTickAgainOnceActive) {
  BPMTick* clock = Clock(120);
  BeatRecorder* listener = Listener();
  BeatRecorder* destroyed = Listener("destroyed");
  clock->AddRange({listener->GetGameObject(), destroyed->GetGameObject()});
  engine::DestroyImmediate(destroyed->GetGameObject());
  listener->GetGameObject()->SetActive(false);
  // The boundary at 0 s passes while nobody can hear it; that tick is lost, not delivered later.
  Step(1, 0.125);
  EXPECT_TRUE(listener->bpms.empty());

  listener->GetGameObject()->SetActive(true);
  Step(4, 0.125);
  EXPECT_EQ(listener->bpms.size(), 1u) << "the boundary at 0.5 s is passed on the frame ending at 0.625 s";
  EXPECT_EQ(clock->listTick.size(), 2u) << "skipped entries stay listed";
}

// Dividing a minute by 0 bpm gives no usable beat length, yet five seconds must leave the step at
// 0 and the listener silent.
TEST_F(BPMTickTest, ATempoOfZeroNeverTicks) {
  BPMTick* clock = Clock(0);
  BeatRecorder* listener = Listener();
  clock->Add(listener->GetGameObject());
  Step(10, 0.5);
  EXPECT_TRUE(listener->bpms.empty());
  EXPECT_EQ(clock->currentStep, 0);
}

// Steps before the song's start count as the first beat and section: the division truncates toward zero.
class NegativeSteps : public BPMTick {
 public:
  // Ignores the time, so a test can feed any step straight into UpdateStepAndBeat.
  int GetStepAtTime(float) override { return step; }
  int step = 0;
};

TEST_F(BPMTickTest, CountersTruncateTowardZero) {
  auto* clock = GameObject::Create("clock")->AddComponent<NegativeSteps>();
  // -3 / 4 is 0 in C++, where rounding down would give -1; -4 would already be beat -1.
  for (int step : {-1, -2, -3}) {
    clock->step = step;
    clock->UpdateStepAndBeat();
    EXPECT_EQ(clock->currentBeat, 0) << step;
    EXPECT_EQ(clock->currentSection, 0) << step;
  }
  // 70 / 4 = 17 beats and 70 / 16 = 4 sections, remainders dropped.
  clock->step = 70;
  clock->UpdateStepAndBeat();
  EXPECT_EQ(clock->currentBeat, 17);
  EXPECT_EQ(clock->currentSection, 4);

  // A step is a quarter of the beat: 0.6 s / 4 = 0.15 s.
  clock->timePerBeat = 60.0f / 100;
  EXPECT_FLOAT_EQ(clock->stepCrochet(), 0.15f);
}

}  // namespace
}  // namespace tapline
