// The challenge play's two bus handlers, fed through the real bus: when a running play breaks the step,
// what a finished song writes and reports, and the live progress text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/guid.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/ui_text.h"
#include "game/achievements/game_activities.h"
#include "game/core/game_activity_center.h"
#include "game/progression/challenges/challenge_event_handler.h"
#include "game/progression/challenges/challenge_game_live_update.h"
#include "game/progression/challenges/challenge_kinds.h"
#include "tests/game/achievements/challenge_test_data.h"
#include "tests/game/progression/challenges/recorded_analytics.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

// Keeps the broken-challenge messages, as the challenge game controller takes them.
class BrokenProbe : public IGameActivityHandler {
 public:
  const std::string& Id() const override { return id_; }
  engine::Status Handle(const std::shared_ptr<IGameActivity>& activity) override {
    // The cast is unchecked and relies on HandledActivities declaring ChallengeActivity as the
    // only type this probe takes.
    received.push_back(std::static_pointer_cast<ChallengeActivity>(activity));
    return engine::OkStatus();
  }
  void Dispose() override {}
  const HandledActivitiesAttribute& HandledActivities() const override {
    // A static local, because the function returns a reference that must stay valid after the
    // call.
    static const auto declared = HandledActivitiesAttribute::Of<BrokenProbe, ChallengeActivity>();
    return declared;
  }

  std::vector<std::shared_ptr<ChallengeActivity>> received;

 private:
  std::string id_ = engine::Guid::NewText();
};

// Sets up a playing challenge with one scripted step, both handlers and a probe for break
// messages. Tests feed activities in with Deliver, then look at the stored passes, the analytics
// events, the live text and the probe.
class ChallengeTracking : public engine::testing::WorldTest {
 protected:
  ChallengeTracking() {
    engine::PlayerPrefs::DeleteAll();
    goal_ = data_.Make<ScriptedProgressFilter>(true, "Misses");
    step_ = data_.Step("s1", {goal_});
    challenge_ = data_.Challenge("c1", {step_});
    // Comes before the two handlers are created, since the live text shows the goal of the step
    // being played from the start.
    challenge_->SetPlayingChallenge(step_);
    engine::GameObject::Create("Tracking")->AddComponent<ChallengeEventHandler>();
    auto* live = engine::GameObject::Create("Live")->AddComponent<ChallengeGameLiveUpdate>();
    live->txtChallengeGameInformation = engine::GameObject::Create("Text")->AddComponent<engine::UiText>();
    live_ = live;
    // The center is given the fixture's own probe, so the destructor has to unregister it before
    // the member goes away.
    GameActivityCenter::Instance()->Register(probe_);
    // Set before the first Step, yet the text starts at "Misses 0": the opening text comes from an
    // empty play, not from this one.
    play_->score = 10;
    Step();
  }
  ~ChallengeTracking() override {
    GameActivityCenter::Instance()->Unregister(probe_);
    BaseChallenge::PlayingChallenge.Reset();
    BaseChallenge::PlayingChallengeAchievement.Reset();
  }

  // Pushing only queues the activity; the Step dispatches it. Whatever a handler pushes in turn
  // needs one more Step to arrive.
  void Deliver(std::shared_ptr<IGameActivity> activity) {
    GameActivityCenter::Instance()->PushActivity(std::move(activity));
    Step();
  }
  int DesignEvents(const std::string& name) const { return analytics_.DesignEvents(name); }
  static int Stored(const std::string& key) { return engine::PlayerPrefs::GetInt(key, 0); }
  std::string LiveText() const { return live_->txtChallengeGameInformation->Text(); }

  RecordedAnalytics analytics_{"challenge_tracking_analytics.jsonl"};
  ChallengeData data_;
  ScriptedProgressFilter* goal_ = nullptr;
  ChallengeAchievement* step_ = nullptr;
  BaseChallenge* challenge_ = nullptr;
  engine::Ref<ChallengeGameLiveUpdate> live_;
  BrokenProbe probe_;
  std::shared_ptr<MatchRecorder> play_ = std::make_shared<MatchRecorder>();
};

// Only ChallengePlayActivity updates the text. It shows the goal's label with the score of the
// reported play, 10 after the first report.
TEST_F(ChallengeTracking, TheLiveTextStartsAtAnEmptyPlayAndFollowsEachRunningReport) {
  EXPECT_EQ(LiveText(), "Misses 0") << "before any judgement";
  Deliver(std::make_shared<ChallengePlayActivity>(play_));
  EXPECT_EQ(LiveText(), "Misses 10");
  Deliver(std::make_shared<FinishedSongActivity>(play_));
  // The play is shared, so the later report really carries 99; a text that followed it would read
  // "Misses 99".
  play_->score = 99;
  Deliver(std::make_shared<GameFinishedActivity>(play_));
  EXPECT_EQ(LiveText(), "Misses 10") << "only running reports change it";
}

// A finished song that meets the step turns the pass by ads into a pass by play and sends one
// collected event, with no break reported beside it.
TEST_F(ChallengeTracking, AWonSongThatMeetsTheStepPassesItOnce) {
  step_->MarkPassedByAds("c1");
  Deliver(std::make_shared<FinishedSongActivity>(play_));
  EXPECT_EQ(Stored("ChallengeStorage_GetOver_c1_s1"), 1);
  EXPECT_EQ(Stored("ChallengeStorage_GetOverByAds_c1_s1"), 0) << "passed by play now";
  EXPECT_EQ(DesignEvents("IChallengeEvent:OnChallengeCollected:c1:s1"), 1);
  EXPECT_EQ(DesignEvents("IChallengeEvent:OnBrokeChallenge:c1:s1:endGame"), 0);
  EXPECT_TRUE(probe_.received.empty());
}

// A miss at the end of a song is reported as broken with the suffix endGame, where a break during
// the song has playing.
TEST_F(ChallengeTracking, AFinishedSongThatMissesTheStepOrAnEmptyChallengeWritesNothing) {
  goal_->answer = false;
  Deliver(std::make_shared<FinishedSongActivity>(play_));
  EXPECT_EQ(Stored("ChallengeStorage_GetOver_c1_s1"), 0);
  EXPECT_EQ(DesignEvents("IChallengeEvent:OnBrokeChallenge:c1:s1:endGame"), 1);

  // The goal is met again, so only the kind of challenge can stop the pass in this second half.
  goal_->answer = true;
  auto* empty = data_.Make<EmptyChallenge>();
  empty->id = "e1";
  empty->challengeAchievements.emplace_back(step_);
  empty->SetPlayingChallenge(step_);
  Deliver(std::make_shared<FinishedSongActivity>(play_));
  EXPECT_EQ(Stored("ChallengeStorage_GetOver_e1_s1"), 0);
  EXPECT_EQ(DesignEvents("IChallengeEvent:OnBrokeChallenge:e1:s1:endGame"), 1);
  EXPECT_EQ(DesignEvents("IChallengeEvent:OnChallengeCollected:e1:s1"), 0);
}

// Handling a report does not remember an earlier break: each broken report sends its own event and
// its own message.
TEST_F(ChallengeTracking, ABrokenRunningPlayBreaksTheChallengeOnEveryReport) {
  Deliver(std::make_shared<ChallengePlayActivity>(play_));
  EXPECT_TRUE(probe_.received.empty()) << "an unbroken report breaks nothing";
  EXPECT_EQ(DesignEvents("IChallengeEvent:OnBrokeChallenge:c1:s1:playing"), 0);

  goal_->broken = true;
  // The first Step handles the report, which logs the event and queues the break; the second Step
  // brings that break to the probe.
  GameActivityCenter::Instance()->PushActivity(std::make_shared<ChallengePlayActivity>(play_));
  Step();
  EXPECT_TRUE(probe_.received.empty()) << "the break arrives on a later dispatch";
  EXPECT_EQ(DesignEvents("IChallengeEvent:OnBrokeChallenge:c1:s1:playing"), 1);
  Step();
  ASSERT_EQ(probe_.received.size(), 1u);
  // The message carries the challenge and the very play that broke it, not a copy.
  EXPECT_EQ(probe_.received[0]->Challenge(), challenge_);
  EXPECT_EQ(probe_.received[0]->MatchRecorder(), play_);

  // The first Deliver queues a second break. The next one delivers it and queues a third, which
  // the extra Step brings in: 1 + 2 = 3 messages.
  Deliver(std::make_shared<ChallengePlayActivity>(play_));
  Deliver(std::make_shared<ChallengePlayActivity>(play_));
  Step();
  EXPECT_EQ(probe_.received.size(), 3u) << "two more reports, two more breaks";
  EXPECT_EQ(DesignEvents("IChallengeEvent:OnBrokeChallenge:c1:s1:playing"), 3);
  EXPECT_EQ(Stored("ChallengeStorage_GetOver_c1_s1"), 0);
}

// The goal is broken, so a handler that took GameFinishedActivity would have something to report.
TEST_F(ChallengeTracking, AGameOverReachesNeitherHandler) {
  goal_->broken = true;
  Deliver(std::make_shared<GameFinishedActivity>(play_));
  // A break would arrive one dispatch late, so a single Step would not prove that none was sent.
  Step();
  EXPECT_TRUE(probe_.received.empty());
  EXPECT_EQ(Stored("ChallengeStorage_GetOver_c1_s1"), 0);
  // Searches by the common prefix, which covers collected events and both kinds of break at once.
  for (const auto& event : analytics_.Service().Events())
    EXPECT_EQ(event.value("name", "").find("IChallengeEvent:"), std::string::npos) << event.dump();
}

}  // namespace
}  // namespace tapline::testing
