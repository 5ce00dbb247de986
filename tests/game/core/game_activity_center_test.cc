/*
 * Drives the activity bus frame by frame and checks what reaches which handler, and when. Tests
 * register handlers, push activities and call Step, which runs the bus's pass; each recording
 * handler then appends its name and the activity's id to a log shared by the test. Comparing that
 * log with the queue left behind shows the order of delivery, what was dropped and what still
 * waits. The bus is reached through one static instance, so handlers and fixture all talk to the
 * same object.
 */
#include "game/core/game_activity_center.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/achievements/game_activities.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// A handler that records what it receives and can be told to fail, push, or unregister while handling.
class RecordingHandler : public IGameActivityHandler {
 public:
  explicit RecordingHandler(std::vector<std::string>* log, std::string name)
      : log_(log), name_(std::move(name)) {}

  const std::string& Id() const override { return id_; }
  engine::Status Handle(const std::shared_ptr<IGameActivity>& activity) override {
    // Logged before the callback and the failure result, so a handler that throws or reports an
    // error still shows that it was called.
    log_->push_back(name_ + ":" + activity->Id());
    // An exception thrown by the callback leaves Handle here, which is how a test makes a handler
    // throw at the bus.
    if (onHandle) onHandle(activity);
    if (fail) return engine::Error{"counter store is full"};
    return engine::OkStatus();
  }
  void Dispose() override { GameActivityCenter::Instance()->Unregister(*this); }

  std::function<void(const std::shared_ptr<IGameActivity>&)> onHandle;
  bool fail = false;

 private:
  // Borrowed from the fixture, which outlives the handlers because they are locals of the test
  // body.
  std::vector<std::string>* log_;
  std::string name_;
  std::string id_ = engine::Guid::NewText();
};

// Declares the finished-song and lost-game messages, as the achievement handler does.
class SongHandler : public RecordingHandler {
 public:
  using RecordingHandler::RecordingHandler;
  const HandledActivitiesAttribute& HandledActivities() const override {
    // Handed out by reference, so it must outlive the call; the function static is built once, on
    // the first call. The first type argument names the class that owns the declaration, and a
    // subclass that inherits this method still returns one naming SongHandler.
    static const auto declared =
        HandledActivitiesAttribute::Of<SongHandler, FinishedSongActivity, GameFinishedActivity>();
    return declared;
  }
};

// Declares only the challenge-play message.
class ChallengeHandler : public RecordingHandler {
 public:
  using RecordingHandler::RecordingHandler;
  const HandledActivitiesAttribute& HandledActivities() const override {
    static const auto declared = HandledActivitiesAttribute::Of<ChallengeHandler, ChallengePlayActivity>();
    return declared;
  }
};

// Inherits SongHandler's declaration, which belongs to SongHandler alone.
class UndeclaredSongHandler : public SongHandler {
 public:
  using SongHandler::SongHandler;
};

// A message of a class derived from a declared one.
class SpecialFinishedSongActivity : public FinishedSongActivity {
 public:
  using FinishedSongActivity::FinishedSongActivity;
};

// A handler that is a component and, like a careless one, is destroyed without calling Dispose.
class ComponentSongHandler : public engine::Component, public IGameActivityHandler {
 public:
  const std::string& Id() const override { return id_; }
  engine::Status Handle(const std::shared_ptr<IGameActivity>&) override {
    ++handled;
    return engine::OkStatus();
  }
  void Dispose() override { GameActivityCenter::Instance()->Unregister(*this); }
  const HandledActivitiesAttribute& HandledActivities() const override {
    static const auto declared = HandledActivitiesAttribute::Of<ComponentSongHandler, FinishedSongActivity>();
    return declared;
  }

  // Static so that the count can still be read after the component itself has been destroyed.
  inline static int handled = 0;

 private:
  std::string id_ = engine::Guid::NewText();
};

// Supplies new activities over one shared record. Every call to a helper makes another object with
// its own id, so a test must keep the pointer if it wants to push it again or look for it in the
// log.
class GameActivityCenterTest : public engine::testing::WorldTest {
 protected:
  GameActivityCenter& Bus() { return *GameActivityCenter::Instance(); }
  std::shared_ptr<IGameActivity> Finished() { return std::make_shared<FinishedSongActivity>(record_); }
  std::shared_ptr<IGameActivity> Lost() { return std::make_shared<GameFinishedActivity>(record_); }
  std::shared_ptr<IGameActivity> ChallengePlay() { return std::make_shared<ChallengePlayActivity>(record_); }
  // Must build the same text as RecordingHandler::Handle writes, such as "songs:" followed by the
  // activity's id.
  std::string Got(const std::string& handler, const std::shared_ptr<IGameActivity>& a) {
    return handler + ":" + a->Id();
  }

  std::shared_ptr<MatchRecorder> record_ = std::make_shared<MatchRecorder>();
  std::vector<std::string> log_;
};

TEST_F(GameActivityCenterTest, PushedInOneFrameArrivesInTheNextOnce) {
  SongHandler songs(&log_, "songs");
  Bus().Register(songs);
  // Registering the same handler twice must not double its deliveries: the log below holds two
  // entries, not four.
  Bus().Register(songs);
  auto finished = Finished();
  auto sameRecord = Finished();

  Step();  // the bus's pass of this frame has already run when the push comes
  Bus().PushActivity(finished);
  Bus().PushActivity(finished);
  Bus().PushActivity(sameRecord);
  EXPECT_TRUE(log_.empty()) << "never delivered inside the push";
  EXPECT_EQ(Bus().QueuedActivities().size(), 2u)
      << "one object queued once; another with the same record too";

  Step();
  EXPECT_EQ(log_, (std::vector<std::string>{Got("songs", finished), Got("songs", sameRecord)}));
  EXPECT_TRUE(Bus().QueuedActivities().empty());
  // A further frame with nothing pushed shows that delivered activities do not come back.
  Step();
  EXPECT_EQ(log_.size(), 2u);
}

TEST_F(GameActivityCenterTest, FailingHandlerIsLoggedAndThePassGoesOn) {
  SongHandler failing(&log_, "failing");
  SongHandler throwing(&log_, "throwing");
  SongHandler healthy(&log_, "healthy");
  failing.fail = true;
  // The log entry is already written when this throws, so "throwing" still appears in the expected
  // order.
  throwing.onHandle = [](const auto&) { throw std::runtime_error("filter exploded"); };
  for (SongHandler* h : {&failing, &throwing, &healthy}) Bus().Register(*h);
  auto first = Finished();
  auto second = Lost();
  Bus().PushActivity(first);
  Bus().PushActivity(second);

  // Created before the step so that it sees the errors logged during the pass.
  engine::LogCapture capture;
  Step();
  // One activity goes to every handler before the next activity starts, and neither the error nor
  // the exception keeps "healthy" from its turn.
  EXPECT_EQ(log_, (std::vector<std::string>{Got("failing", first), Got("throwing", first),
                                            Got("healthy", first), Got("failing", second),
                                            Got("throwing", second), Got("healthy", second)}));
  EXPECT_TRUE(capture.Contains("counter store is full", engine::LogLevel::kError));
  EXPECT_TRUE(capture.Contains("filter exploded", engine::LogLevel::kError));
  EXPECT_TRUE(Bus().QueuedActivities().empty()) << "taken activities are not delivered again";
  Step();
  EXPECT_EQ(log_.size(), 6u);
}

TEST_F(GameActivityCenterTest, UndeclaredActivitiesWaitAcrossScenesUnlessDropped) {
  engine::SceneManager::Register("A", [] {});
  engine::SceneManager::Register("B", [] {});
  engine::SceneManager::LoadScene("A");
  auto lost = Lost();
  auto finished = Finished();
  auto play = ChallengePlay();
  for (const auto& a : {lost, finished, play}) Bus().PushActivity(a);
  Step(3);
  EXPECT_EQ(Bus().QueuedActivities().size(), 3u) << "no handler: nothing leaves, not even a droppable one";

  ChallengeHandler challenges(&log_, "challenges");
  // Once a handler is registered, unhandled activities are sorted out: of the three waiting, one
  // is delivered, the droppable one leaves and the other stays.
  Bus().Register(challenges);
  Step();
  EXPECT_EQ(log_, std::vector<std::string>{Got("challenges", play)});
  ASSERT_EQ(Bus().QueuedActivities().size(), 1u) << "the lost game is dropped, the finished song waits";
  EXPECT_EQ(Bus().QueuedActivities()[0], finished);

  // The finished song must survive the scene change and a pass in which only a handler for another
  // message is registered.
  engine::SceneManager::LoadScene("B");
  Step();
  SongHandler songs(&log_, "songs");
  Bus().Register(songs);
  Step();
  EXPECT_EQ(log_.back(), Got("songs", finished));
  EXPECT_TRUE(Bus().QueuedActivities().empty());
}

TEST_F(GameActivityCenterTest, DeclarationsMatchTheExactClassesOnBothSides) {
  UndeclaredSongHandler inherited(&log_, "inherited");
  SongHandler songs(&log_, "songs");
  Bus().Register(inherited);
  Bus().Register(songs);
  auto derived = std::make_shared<SpecialFinishedSongActivity>(record_);
  auto finished = Finished();
  Bus().PushActivity(derived);
  Bus().PushActivity(finished);
  Step();
  // The inherited declaration names SongHandler, so "inherited" receives nothing although its base
  // class declares this message.
  EXPECT_EQ(log_, std::vector<std::string>{Got("songs", finished)});
  EXPECT_EQ(Bus().QueuedActivities().size(), 1u) << "a subclass of a declared message stays queued";
}

TEST_F(GameActivityCenterTest, ChangesFromInsideHandleTakeEffectAfterTheCurrentDelivery) {
  SongHandler first(&log_, "first");
  SongHandler second(&log_, "second");
  auto pushedDuring = Lost();
  auto a = Finished();
  auto b = Finished();
  // The first handler unregisters the second and pushes a new activity while handling `a`.
  first.onHandle = [&](const std::shared_ptr<IGameActivity>& activity) {
    // Without this guard, handling `b` and later `pushedDuring` would repeat the pushes and the
    // queue would never settle.
    if (activity != a) return;
    // The second handler still receives `a`, whose delivery is under way, but no longer receives
    // `b`.
    second.Dispose();
    Bus().PushActivity(pushedDuring);
    // Pushing the activity being delivered adds nothing: only `pushedDuring` is queued after the
    // pass.
    Bus().PushActivity(a);
  };
  Bus().Register(first);
  Bus().Register(second);
  Bus().PushActivity(a);
  Bus().PushActivity(b);

  Step();
  EXPECT_EQ(log_, (std::vector<std::string>{Got("first", a), Got("second", a), Got("first", b)}));
  ASSERT_EQ(Bus().QueuedActivities().size(), 1u);
  EXPECT_EQ(Bus().QueuedActivities()[0], pushedDuring);
  Step();
  EXPECT_EQ(log_.back(), Got("first", pushedDuring));
}

TEST_F(GameActivityCenterTest, AnActivityTwoHandlersDeclareReachesBothInRegistrationOrder) {
  SongHandler later(&log_, "later");
  SongHandler earlier(&log_, "earlier");
  // Registered in the reverse of their construction order, so the expected log can only come from
  // the order of registration.
  Bus().Register(earlier);
  Bus().Register(later);
  auto finished = Finished();
  Bus().PushActivity(finished);
  Step();
  EXPECT_EQ(log_, (std::vector<std::string>{Got("earlier", finished), Got("later", finished)}));

  earlier.Dispose();
  // A repeated Dispose must do nothing and leave the other handler registered.
  earlier.Dispose();
  Bus().PushActivity(Finished());
  Step();
  // Two entries from the first activity plus one from the second, which only "later" received.
  EXPECT_EQ(log_.size(), 3u) << "unregistered once is gone";
}

TEST_F(GameActivityCenterTest, AComponentHandlerDestroyedWithoutDisposeIsNeverTouchedAgain) {
  // The static count outlives a test, so it starts from zero here.
  ComponentSongHandler::handled = 0;
  engine::GameObject* holder = engine::GameObject::Create("achievement listener");
  Bus().Register(*holder->AddComponent<ComponentSongHandler>());
  // Destroys the component at once, before the calls below make the bus go through its handlers.
  engine::DestroyImmediate(holder);

  // Each of these walks the stored handlers; none may call into the freed one.
  SongHandler other(&log_, "other");
  Bus().Register(other);
  Bus().PushActivity(Finished());
  Step();
  other.Dispose();
  Bus().Register(other);

  EXPECT_EQ(ComponentSongHandler::handled, 0);
  // Registering again after Dispose adds no second delivery, and the activity handled in the step
  // is not repeated.
  EXPECT_EQ(log_.size(), 1u);
}

}  // namespace
}  // namespace tapline
