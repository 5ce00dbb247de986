// The achievement handler on the bus: which plays earn, what is stored and shown, and the one delayed reward
// hand-over per delivery, as the bus delivers real activities frame by frame.
#include "game/achievements/achievement_event_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "game/achievements/achievement_notification_controller.h"
#include "game/achievements/general_achievement.h"
#include "game/achievements/lost_game_achievement.h"
#include "game/achievements/pending_achievement_rewards.h"
#include "game/core/action_event.h"
#include "game/core/coroutine_function.h"
#include "game/core/game_activity_center.h"
#include "game/core/game_config.h"
#include "game/rewards/reward_data.h"
#include "game/storage/storage_registry.h"
#include "tests/game/achievements/achievement_test_world.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline::testing {
namespace {

using Ids = std::vector<std::string>;

// Takes the hand-overs as the reward system would, with the game time each came at.
class RecordingSink : public IAchievementRewardSink {
 public:
  // The time is scaled game time read on receipt, so a test can subtract the moment of delivery
  // and check the delay itself.
  struct HandOver {
    float at;
    Ids rewards;
  };
  void ReceiveAchievementRewards(const std::vector<engine::Ref<engine::DataAsset>>& rewards) override {
    Ids ids;
    for (const engine::Ref<engine::DataAsset>& reward : rewards) {
      // An asset that is null or not a RewardData is recorded as "?", so a wrong hand-over shows
      // up as a failed comparison of ids rather than a crash.
      const auto* data = dynamic_cast<const RewardData*>(reward.Get());
      ids.push_back(data ? data->id : "?");
    }
    handOvers.push_back({engine::Time::GameTime(), std::move(ids)});
  }
  std::vector<HandOver> handOvers;
};

// A subclass the handler does not declare.
class EncoreActivity : public FinishedSongActivity {
 public:
  using FinishedSongActivity::FinishedSongActivity;
};

class HandlerTest : public AchievementWorldTest {
 protected:
  // The notification layer and the sink are in place before StartHandler runs, because that steps
  // a frame and a starting handler may already hand over rewards left from an earlier run.
  HandlerTest() {
    song_ = AddSong("lanternrun", 1);
    engine::GameObject* layer = engine::GameObject::Create("Layer");
    notifications_ = layer->AddComponent<AchievementNotificationController>();
    notifications_->collectedAchievementContainer = Child("Container", layer);
    engine::GameObject* item = engine::GameObject::Create("ItemTemplate");
    item->AddComponent<AchievementNotificationItemController>();
    notifications_->collectedAchievementPrefab = item;
    // The sink is looked up through a function that reads sinkOn_ at each call, so a test can make
    // the reward system vanish and return without touching the handler.
    AchievementEventHandler::rewardSink = [this]() -> IAchievementRewardSink* {
      return sinkOn_ ? &sink_ : nullptr;
    };
    handler_ = StartHandler();
  }
  // A handler as a run's start makes it; it registers at its first active frame.
  AchievementEventHandler* StartHandler() {
    // The fields are filled before the Step: that frame registers the handler and settles old
    // promises, which needs the collection to look the ids up in.
    auto* handler = engine::GameObject::Create("Handler")->AddComponent<AchievementEventHandler>();
    handler->achievementNotificationController = notifications_;
    handler->achievementCollection = &collection_;
    Step();
    return handler;
  }
  // The run ends: its handler and the delayed hand-overs on the persistent host go with it.
  void EndRun() {
    // After this handler_ points at a destroyed component, so a test that goes on assigns it from
    // StartHandler before using it again. Destroying the coroutine host is what cancels hand-overs
    // still waiting out their delay; the closing Step lets the destruction take effect.
    handler_->Dispose();
    engine::Destroy(handler_->GetGameObject());
    engine::Destroy(CoroutineFunction::Instance()->GetGameObject());
    Step();
  }
  // The getter is static and captures this fixture, so leaving it set would let a later test call
  // into a dead object.
  ~HandlerTest() override { AchievementEventHandler::rewardSink = nullptr; }

  static engine::Transform* Child(const char* name, engine::GameObject* parent) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    return child->GetTransform();
  }

  // A general achievement collected by a won song whose one filter answers `answer`, with these rewards.
  GeneralAchievement* Record(const std::string& id, bool answer, const Ids& rewards = {}) {
    // Records join the collection in call order, and that order decides the order of shown items
    // and of handed-over rewards. The handler was given the address of collection_, so records
    // added after its start are judged too.
    auto* record = Make<GeneralAchievement>();
    record->id = id;
    record->title = id + " title";
    record->filters.emplace_back(Make<ProbeFilter>(answer));
    for (const std::string& reward : rewards)
      record->rewards.emplace_back(Make<RewardData>(reward, RewardType::GET_COIN, 1));
    collection_.allAchievements.emplace_back(record);
    return record;
  }
  void Push(std::shared_ptr<IGameActivity> activity) {
    GameActivityCenter::Instance()->PushActivity(std::move(activity));
  }
  std::shared_ptr<IGameActivity> Won() { return std::make_shared<FinishedSongActivity>(PlayOf(*song_)); }
  // Steps to `seconds` of game time.
  void StepTo(float seconds) {
    while (engine::Time::GameTime() + kFrame / 2 < seconds) Step();
  }
  // Passing true also finds items that are inactive, and the ids come in the order the items sit
  // in the container.
  Ids Shown() const {
    Ids ids;
    for (auto* item : notifications_->collectedAchievementContainer->GetGameObject()
                          ->GetComponentsInChildren<AchievementNotificationItemController>(true))
      ids.push_back(item->ShownAchievement()->Id());
    return ids;
  }
  // Removes the items of earlier batches.
  void ClearShown() {
    // An activity that completes nothing leaves the earlier items standing, so without this a case
    // that earns nothing would still see those of the case before it.
    for (auto* item : notifications_->collectedAchievementContainer->GetGameObject()
                          ->GetComponentsInChildren<AchievementNotificationItemController>(true))
      engine::Destroy(item->GetGameObject());
    Step();
  }
  // Asks the storage itself, so collecting is checked apart from what the notification layer
  // shows.
  static bool Collected(const std::string& id) {
    return StorageRegistry::Instance().Achievements().IsCollected(id);
  }

  SongPtr song_;
  AchievementCollection collection_;
  AchievementNotificationController* notifications_ = nullptr;
  AchievementEventHandler* handler_ = nullptr;
  RecordingSink sink_;
  // While false the getter answers null, which is how a game without a reward system looks to the
  // handler.
  bool sinkOn_ = true;
};

TEST_F(HandlerTest, SkippedPlaysAreNeitherJudgedNorShownNorRewardedForEveryActivity) {
  // A custom start or end of 0 or -1 counts as a whole play; 1 on either side makes the play a
  // partial one that earns nothing.
  struct Case {
    const char* name;
    bool bot;
    GameMode mode;
    int start, end;
    bool earns;
  };
  const Case cases[] = {
      {"plain", false, GameMode::FreePlay, 0, 0, true},
      {"bot", true, GameMode::FreePlay, 0, 0, false},
      {"practice", false, GameMode::PracticeFreePlay, 0, 0, false},
      {"start -1", false, GameMode::FreePlay, -1, 0, true},
      {"start 1", false, GameMode::FreePlay, 1, 0, false},
      {"end -1", false, GameMode::FreePlay, 0, -1, true},
      {"end 1", false, GameMode::FreePlay, 0, 1, false},
  };
  Record("won", true);
  // Its filter answers false, so this record is never completed and its count tells how often the
  // handler judged a general record. The cast holds because Record puts a ProbeFilter first.
  auto* probe = static_cast<ProbeFilter*>(Record("counter", false)->filters[0].Get());
  auto* lost = Make<LostGameAchievement>();
  lost->id = "lost";
  lost->filters.emplace_back(Make<ProbeFilter>(true));
  collection_.allAchievements.emplace_back(lost);
  auto* action = Make<ActionEvent>("bell");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wiping the prefs forgets what an earlier case collected; otherwise "won" would already count
    // as collected when the bot case checks that it is not.
    engine::PlayerPrefs::DeleteAll();
    ClearShown();
    level_->isBotPlay = c.bot;
    level_->gameMode = c.mode;
    level_->startTimeCustom = c.start;
    level_->endTimeCustom = c.end;
    // The probe counts across all cases, as does the sink below, so each case compares differences
    // rather than totals.
    const int askedBefore = probe->asked;
    // All three activities wait in the queue and the single Step delivers them together, so their
    // delays run side by side.
    Push(Won());
    Push(std::make_shared<GameFinishedActivity>(PlayOf(*song_)));
    Push(std::make_shared<ActionEventActivity>(action));
    Step();
    // The won song and the action event both reach a general record; the lost game the lost one.
    EXPECT_EQ(probe->asked - askedBefore, c.earns ? 2 : 0);
    EXPECT_EQ(Collected("won"), c.earns);
    EXPECT_EQ(Collected("lost"), c.earns);
    EXPECT_EQ(!Shown().empty(), c.earns);
    // None of these records carries a reward, yet an earning case still expects three hand-overs,
    // one empty list for each delivery. The 4.1 s wait passes the four-second delay with a little
    // to spare.
    const size_t before = sink_.handOvers.size();
    StepTo(engine::Time::GameTime() + 4.1f);
    EXPECT_EQ(sink_.handOvers.size() - before, c.earns ? 3u : 0u) << "one hand-over per delivery";
  }
}

TEST_F(HandlerTest, OneHandOverPerDeliveryInAchievementThenRewardOrderFourSecondsLater) {
  // "missed" stands between the two completed records to show that it leaves no gap: A and B come
  // from "first", X is dropped, C follows from "second", giving A, B, C in one list.
  Record("first", true, {"A", "B"});
  Record("missed", false, {"X"});
  Record("second", true, {"C"});
  Push(Won());
  Step();
  // Read after the Step that delivered the song, since the delay counts from delivery and not from
  // the push.
  const float delivered = engine::Time::GameTime();
  EXPECT_EQ(Shown(), (Ids{"first", "second"}));
  // The promise is stored at delivery, well before the payment, so it can survive a run that ends
  // in between.
  EXPECT_EQ(PendingAchievementRewards::Ids(), (Ids{"first", "second"}));
  // StepTo stops at the frame nearest its target, so it may land up to half a frame early or late;
  // 3.9 s leaves room for that before the payment is due.
  StepTo(delivered + 3.9f);
  EXPECT_TRUE(sink_.handOvers.empty());
  // The frame that reaches 4 s.
  StepTo(delivered + 4.0f + kFrame);
  ASSERT_EQ(sink_.handOvers.size(), 1u);
  // The wait can end only on a frame, so the measured delay may differ from 4 s by a frame or so;
  // the tolerance of one and a half frames covers that and float rounding.
  EXPECT_NEAR(sink_.handOvers[0].at - delivered, 4.0f, 1.5 * kFrame);
  EXPECT_EQ(sink_.handOvers[0].rewards, (Ids{"A", "B", "C"}));
  EXPECT_TRUE(PendingAchievementRewards::Ids().empty()) << "paid, no longer promised";
  // Five more seconds would expose a hand-over that repeats.
  StepTo(delivered + 9);
  EXPECT_EQ(sink_.handOvers.size(), 1u);
}

TEST_F(HandlerTest, AnActivityThatCompletesNothingStillHandsOverAnEmptyListAndShowsNothing) {
  Record("missed", false, {"X"});
  Push(Won());
  Step();
  EXPECT_TRUE(Shown().empty());
  StepTo(engine::Time::GameTime() + 4.05f);
  ASSERT_EQ(sink_.handOvers.size(), 1u);
  // The list is empty but the call is made, so a sink has to accept a hand-over with nothing in
  // it.
  EXPECT_TRUE(sink_.handOvers[0].rewards.empty());
}

TEST_F(HandlerTest, TheRewardSwitchDecidesTheHandOverButNotTheCollecting) {
  // 0 turns the hand-over off and 1 turns it on; 2 shows that the switch is a threshold and not a
  // test for exactly 1.
  for (int value : {0, 1, 2}) {
    SCOPED_TRACE(value);
    engine::PlayerPrefs::DeleteAll();
    sink_.handOvers.clear();
    // The override lives to the end of the loop body, so it covers both the delivery and the four
    // seconds after it.
    ConfigOverride<int> rewards(GameConfig::IS_REWARD_ACHIEVEMENT_ENABLED, value);
    collection_.allAchievements.clear();
    Record("gift", true, {"A"});
    Push(Won());
    Step();
    EXPECT_TRUE(Collected("gift"));
    // No ClearShown is needed between rounds: each round completes "gift" anew, and a non-empty
    // batch replaces the items of the last.
    EXPECT_EQ(Shown(), Ids{"gift"});
    StepTo(engine::Time::GameTime() + 4.1f);
    EXPECT_EQ(sink_.handOvers.size(), value >= 1 ? 1u : 0u);
  }
}

TEST_F(HandlerTest, TheHandOverWaitsOnScaledTimeAndOutlivesASceneChange) {
  Record("gift", true, {"A"});
  engine::SceneManager::Register("ElsewhereScene", [] { engine::GameObject::Create("Elsewhere"); });
  Push(Won());
  Step();
  const float delivered = engine::Time::GameTime();
  engine::Time::SetTimeScale(0);
  // Frames are counted here because StepTo waits for game time to move, and with a time scale of 0
  // it would never return.
  Step(400);
  EXPECT_TRUE(sink_.handOvers.empty()) << "a pause holds it";
  engine::Time::SetTimeScale(1);
  StepTo(delivered + 2);
  // The scene changes two seconds into the delay. The wait runs on the persistent coroutine host,
  // so the remaining two seconds still pass and the reward arrives.
  engine::SceneManager::LoadScene("ElsewhereScene");
  StepTo(delivered + 4.05f);
  ASSERT_EQ(sink_.handOvers.size(), 1u);
  EXPECT_EQ(sink_.handOvers[0].rewards, Ids{"A"});
}

TEST_F(HandlerTest, NoRewardSystemMeansNoHandOverWhileTheAchievementStaysCollected) {
  Record("gift", true, {"A"});
  // The sink is missing only while the song is delivered and is back long before four seconds are
  // up. That no hand-over follows shows the handler looks for it at delivery.
  sinkOn_ = false;
  Push(Won());
  Step();
  sinkOn_ = true;
  StepTo(engine::Time::GameTime() + 4.1f);
  EXPECT_TRUE(Collected("gift"));
  EXPECT_TRUE(sink_.handOvers.empty());
  EXPECT_EQ(PendingAchievementRewards::Ids(), Ids{"gift"}) << "still promised";
}

TEST_F(HandlerTest, RewardsARunDidNotLiveToHandOverGoOnceAtTheNextStart) {
  Record("gift", true, {"A", "B"});
  Record("plain", true);
  Record("later", false, {"C"});
  Push(Won());
  Step();
  // "plain" is completed but has no rewards and "later" is not completed, so neither is promised.
  EXPECT_EQ(PendingAchievementRewards::Ids(), Ids{"gift"}) << "only what pays is promised";
  EndRun();
  // Waits past the original due time to prove that the old run's delayed hand-over is gone, and
  // that nothing pays while no handler is running.
  StepTo(engine::Time::GameTime() + 4.1f);
  ASSERT_TRUE(sink_.handOvers.empty());

  handler_ = StartHandler();
  // The single frame inside StartHandler is enough: promises left over are paid at once, without
  // the four-second delay.
  ASSERT_EQ(sink_.handOvers.size(), 1u);
  EXPECT_EQ(sink_.handOvers[0].rewards, (Ids{"A", "B"}));
  EXPECT_TRUE(PendingAchievementRewards::Ids().empty());
  EndRun();
  handler_ = StartHandler();
  EXPECT_EQ(sink_.handOvers.size(), 1u) << "a later start pays nothing again";

  // A promise of an achievement this run does not list waits; an unreadable one is logged and ignored.
  PendingAchievementRewards::Add({"gone"});
  EndRun();
  handler_ = StartHandler();
  EXPECT_EQ(sink_.handOvers.size(), 1u);
  EXPECT_EQ(PendingAchievementRewards::Ids(), Ids{"gone"});
  // Overwrites the stored promises with text that cannot be parsed; the next start has to get
  // through it without paying anything.
  engine::PlayerPrefs::SetString(PendingAchievementRewards::kPrefKey, "{not a list");
  EndRun();
  handler_ = StartHandler();
  EXPECT_EQ(sink_.handOvers.size(), 1u);
}

TEST_F(HandlerTest, RegistrationIsOncePerIdAndDisposeEndsDelivery) {
  auto* probe = Make<ProbeFilter>(false);
  auto* record = Record("probe", false);
  // Swaps the filter made by Record for one the test holds, so its count can be read directly.
  record->filters = {probe};
  // StartHandler has already registered this handler, so this is the second registration under the
  // same id.
  GameActivityCenter::Instance()->Register(*handler_);
  Push(Won());
  Step();
  EXPECT_EQ(probe->asked, 1) << "registered twice, asked once";
  handler_->Dispose();
  Push(Won());
  Step();
  EXPECT_EQ(probe->asked, 1);
}

TEST_F(HandlerTest, AnUndeclaredSubclassNeverReachesTheHandler) {
  auto* probe = Make<ProbeFilter>(true);
  Record("probe", true)->filters = {probe};
  // Handlers are matched by exact type: EncoreActivity derives from a handled activity and still
  // does not match. A new activity class therefore has to be declared by the handler before it can
  // earn anything.
  EXPECT_FALSE(handler_->HandledActivities().Handles(typeid(EncoreActivity)));
  Push(std::make_shared<EncoreActivity>(PlayOf(*song_)));
  Step(3);
  EXPECT_EQ(probe->asked, 0);
  EXPECT_EQ(GameActivityCenter::Instance()->QueuedActivities().size(), 1u) << "it waits for a taker";
}

// The composition names the collection rather than loading it: the run's start reads none of it, the
// first activity does and is judged against it.
TEST_F(HandlerTest, ACollectionNamedByItsPathIsLoadedAtTheFirstActivity) {
  Record("gift", true);
  auto named = std::make_unique<AchievementCollection>();
  // Both collections list the same records, so "gift" can be completed through the registered one.
  named->allAchievements = collection_.allAchievements;
  ASSERT_TRUE(engine::Resources::Register("tests/NamedAchievements", std::move(named)).Ok());
  // Removes the fixture's handler, which already has a collection and would otherwise take the
  // song too. The new one is kept in a local and handler_ is not used again.
  EndRun();
  auto* handler = engine::GameObject::Create("Handler")->AddComponent<AchievementEventHandler>();
  handler->achievementNotificationController = notifications_;
  handler->collectionResourcePath = "tests/NamedAchievements";
  Step();
  EXPECT_FALSE(handler->achievementCollection) << "nothing asked for it yet";
  Push(Won());
  Step();
  EXPECT_TRUE(handler->achievementCollection);
  EXPECT_TRUE(Collected("gift"));
  EXPECT_EQ(Shown(), Ids{"gift"});
}

TEST_F(HandlerTest, AHandlerWithoutItsCollectionReportsAFailureAndStoresNothing) {
  Record("gift", true);
  // With neither a collection nor a path to load one from, the handler has nothing to judge
  // against. Handle is called directly, past the bus, so the test can read the result it returns.
  handler_->achievementCollection = {};
  EXPECT_FALSE(handler_->Handle(Won()).Ok());
  EXPECT_FALSE(Collected("gift"));
}

}  // namespace
}  // namespace tapline::testing
