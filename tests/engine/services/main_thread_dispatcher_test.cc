/*
 * Checks the queue that carries work to the main thread and the events built on it. Raising an
 * event only queues a delivery; the handlers run when the world steps its next frame, or later for
 * a delayed raise. Each test therefore raises or posts first, steps, and then compares what the
 * handlers recorded.
 */
#include "engine/services/main_thread_dispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/service_event.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

class ServicesEventTest : public testing::WorldTest {};

TEST_F(ServicesEventTest, DeliversAtTheNextFrameNeverInsideRaise) {
  ServiceEvent<int> event("test event");
  std::vector<int> seen;
  event.Add([&](int v) { seen.push_back(v); });
  event.Raise(1);
  event.Raise(2);
  EXPECT_TRUE(seen.empty());
  Step();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  Step();
  EXPECT_EQ(seen.size(), 2u) << "each raise is delivered once";
}

TEST_F(ServicesEventTest, ReachesTheHandlersPresentAtDeliveryNotAtRaise) {
  ServiceEvent<> event("test event");
  int early = 0, late = 0;
  const int id = event.Add([&] { ++early; });
  event.Raise();
  // The handler list is changed between the raise and the step, so the counts tell which list the
  // delivery used.
  event.Remove(id);
  event.Add([&] { ++late; });
  Step();
  EXPECT_EQ(early, 0);
  EXPECT_EQ(late, 1);
}

TEST_F(ServicesEventTest, HandlersThatRaiseWaitForTheFollowingFrame) {
  ServiceEvent<int> event("test event");
  std::vector<int> seen;
  event.Add([&](int v) {
    seen.push_back(v);
    // Each delivery raises the next number until 3, so one frame brings one value: 1 after the
    // first step, then 2 and 3 after two more.
    if (v < 3) event.Raise(v + 1);
  });
  event.Raise(1);
  Step();
  EXPECT_EQ(seen, (std::vector<int>{1}));
  Step(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(ServicesEventTest, DeliveryOfADestroyedEventIsDropped) {
  int calls = 0;
  auto event = std::make_unique<ServiceEvent<>>("test event");
  event->Add([&] { ++calls; });
  event->Raise();
  // The delivery is still queued when the event goes away, and must not touch the freed handlers.
  event.reset();
  Step();
  EXPECT_EQ(calls, 0);
}

TEST_F(ServicesEventTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  ServiceEvent<> event("test event");
  int calls = 0;
  // Added first, so the second handler only runs if the exception is caught for each handler by
  // itself.
  event.Add([] { throw std::runtime_error("boom"); });
  event.Add([&] { ++calls; });
  LogCapture log;
  event.Raise();
  Step();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Contains("test event", LogLevel::kError));
}

TEST_F(ServicesEventTest, DelayedRaisesWaitForRealTimeEvenWhenGameTimeStands) {
  // With game time stopped, only a wait on real time can bring the delayed value.
  Time::SetTimeScale(0);
  ServiceEvent<std::string> event("test event");
  std::vector<std::string> seen;
  event.Add([&](std::string v) { seen.push_back(v); });
  event.RaiseAfter(0.5, "late");
  event.Raise("now");
  Step(1, 0.1);
  EXPECT_EQ(seen, (std::vector<std::string>{"now"}));
  // 0.4 seconds have passed in all, still short of the 0.5 asked for; the two further frames below
  // bring it to 0.6.
  Step(3, 0.1);
  EXPECT_EQ(seen.size(), 1u);
  Step(2, 0.1);
  EXPECT_EQ(seen, (std::vector<std::string>{"now", "late"}));
}

TEST_F(ServicesEventTest, WorkerPostsRunOnTheMainThreadAtTheNextFrame) {
  // Called on the main thread before the worker exists.
  MainThreadDispatcher::Attach();
  const std::thread::id main = std::this_thread::get_id();
  std::thread::id ranOn;
  std::thread worker(
      [&] { MainThreadDispatcher::PostFromWorker("worker", [&] { ranOn = std::this_thread::get_id(); }); });
  // After the join the post is certainly queued and nothing else touches ranOn, so it can be read
  // without a lock. A default id means that no thread has run the action yet.
  worker.join();
  EXPECT_EQ(ranOn, std::thread::id());
  Step();
  EXPECT_EQ(ranOn, main);
}

TEST(ServicesDispatcherTest, QueuedActionsDieWithTheirWorld) {
  int calls = 0;
  {
    World world;
    // The world ends with this block before a frame runs, so the action must not carry over into
    // the next world.
    MainThreadDispatcher::Post("test", [&] { ++calls; });
  }
  World next;
  next.Step(1.0 / 60);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

}  // namespace
}  // namespace engine
