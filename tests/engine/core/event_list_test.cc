/*
 * Checks the order, removal, switching, copying and error handling of an event's two kinds of
 * listener. Persistent listeners name a target, an operation and a stored argument, while runtime
 * listeners are plain callables known by an id. Most tests aim persistent calls at a recorder
 * component made by the fixture, whose list of heard texts then shows which calls ran and in what
 * order.
 */
#include "engine/core/event_list.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

class EventRecorder : public Component {
 public:
  std::vector<std::string> heard;
  void Hear(const std::string& what) { heard.push_back(what); }
  void HearNumber(int value) { heard.push_back(std::to_string(value)); }
  // Persistent calls name their operation as text, so the strings registered here must match those
  // used in the tests.
  static void Describe(TypeBuilder<EventRecorder>& t) {
    t.Operation("Hear", &EventRecorder::Hear).Operation("HearNumber", &EventRecorder::HearNumber);
  }
};

// A payload that cannot be handed to a persistent call as an argument, unlike the int of
// EventList<int>.
struct NoteHit {
  int lane = 0;
};

class EventListTest : public testing::WorldTest {
 protected:
  // The base fixture is constructed first, so the recorder exists before a test body runs.
  EventListTest() { recorder_ = GameObject::Create("Recorder")->AddComponent<EventRecorder>(); }
  // Target, operation name and the argument stored with the call, in that order.
  PersistentCall Hear(const std::string& what) { return {recorder_, "Hear", what}; }
  EventRecorder* recorder_;
};

TEST_F(EventListTest, PersistentListenersRunFirstThenRuntimeInOrder) {
  EventList<> event;
  event.AddListener([&] { recorder_->heard.push_back("runtime 1"); });
  event.AddPersistentListener(Hear("persistent 1"));
  event.AddListener([&] { recorder_->heard.push_back("runtime 2"); });
  event.AddPersistentListener(Hear("persistent 2"));
  // The two kinds were added alternately, so the result shows that kind goes before order of
  // adding.
  event.Invoke();
  EXPECT_EQ(recorder_->heard,
            (std::vector<std::string>{"persistent 1", "persistent 2", "runtime 1", "runtime 2"}));
}

TEST_F(EventListTest, ListenersChangingTheListDuringInvokeTakeEffectNextTime) {
  EventList<> event;
  std::vector<std::string> log;
  // The first listener captures both ids by reference, so it sees the values assigned after the
  // lambda was made.
  EventList<>::ListenerId self = 0, later = 0;
  self = event.AddListener([&] {
    log.push_back("self");
    EXPECT_TRUE(event.RemoveListener(self));
    event.RemoveListener(later);
    event.AddListener([&] { log.push_back("added"); });
  });
  later = event.AddListener([&] { log.push_back("later"); });
  event.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"self", "later"})) << "the snapshot runs as it was";
  log.clear();
  // Only "added" is left, as the first call removed the other two. This call adds one more, since
  // the removed listener no longer does.
  event.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"added"}));
  EXPECT_FALSE(event.RemoveListener(self)) << "ids are not reused";
}

TEST_F(EventListTest, RemoveAllListenersKeepsPersistentOnes) {
  EventList<> event;
  int runtimeCalls = 0;
  event.AddPersistentListener(Hear("kept"));
  event.AddListener([&] { ++runtimeCalls; });
  event.AddListener([&] { ++runtimeCalls; });
  event.RemoveAllListeners();
  event.Invoke();
  EXPECT_EQ(runtimeCalls, 0);
  EXPECT_EQ(event.ListenerCount(), 0);
  EXPECT_EQ(event.PersistentListenerCount(), 1);
  EXPECT_EQ(recorder_->heard, (std::vector<std::string>{"kept"}));
}

TEST_F(EventListTest, PersistentListenerStateSwitchesItOffAndOn) {
  EventList<> event;
  event.AddPersistentListener(Hear("first"));
  event.AddPersistentListener(Hear("second"));
  event.SetPersistentListenerState(0, ListenerState::Off);
  // The list holds two entries, so neither 5 nor -1 names one, and "second" stays on.
  event.SetPersistentListenerState(5, ListenerState::Off);  // ignored
  event.SetPersistentListenerState(-1, ListenerState::Off);
  event.Invoke();
  EXPECT_EQ(recorder_->heard, (std::vector<std::string>{"second"}));
  event.SetPersistentListenerState(0, ListenerState::On);
  event.Invoke();
  EXPECT_EQ(recorder_->heard, (std::vector<std::string>{"second", "first", "second"}));
}

TEST_F(EventListTest, AThrowingListenerDoesNotStopTheOthers) {
  EventList<int> event;
  int sum = 0;
  event.AddListener([](int) { throw std::runtime_error("listener broke"); });
  event.AddListener([&](int value) { sum += value; });
  LogCapture log;
  // The exception is logged and does not leave Invoke, so the second listener still adds 4.
  event.Invoke(4);
  EXPECT_EQ(sum, 4);
  EXPECT_TRUE(log.Contains("listener broke", LogLevel::kError));
}

TEST_F(EventListTest, TypedEventsPassTheirValueToListenersThatAskForIt) {
  EventList<int> combo;
  // With true the event's value replaces the stored argument, so 12 is heard instead of 0. The
  // next listener keeps its own 99.
  combo.AddPersistentListener({recorder_, "HearNumber", 0}, true);
  combo.AddPersistentListener({recorder_, "HearNumber", 99});
  combo.Invoke(12);
  EXPECT_EQ(recorder_->heard, (std::vector<std::string>{"12", "99"}));

  EventList<NoteHit> hit;
  NoteHit seen;
  hit.AddListener([&](NoteHit h) { seen = h; });
  hit.AddPersistentListener(Hear("own argument"), true);
  LogCapture log;
  // The runtime listener gets the whole struct. The persistent one asked for a value it cannot
  // take, so it runs with its stored text and a warning is logged.
  hit.Invoke(NoteHit{3});
  EXPECT_EQ(seen.lane, 3);
  EXPECT_EQ(recorder_->heard.back(), "own argument");
  EXPECT_TRUE(log.Contains("has none to pass", LogLevel::kWarning));
}

TEST_F(EventListTest, CopiesCarryPersistentListenersOnly) {
  EventList<> original;
  int runtimeCalls = 0;
  original.AddPersistentListener(Hear("persistent"));
  original.AddListener([&] { ++runtimeCalls; });
  EventList<> copy = original;
  copy.Invoke();
  EXPECT_EQ(runtimeCalls, 0);
  EXPECT_EQ(recorder_->heard, (std::vector<std::string>{"persistent"}));
  EventList<> assigned;
  assigned.AddListener([&] { ++runtimeCalls; });
  // Assignment also drops the runtime listener that the destination had before.
  assigned = original;
  EXPECT_EQ(assigned.ListenerCount(), 0);
  EXPECT_EQ(assigned.PersistentListeners(), original.PersistentListeners());
}

}  // namespace
}  // namespace engine
