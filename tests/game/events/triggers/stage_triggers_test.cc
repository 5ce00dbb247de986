// Stage trigger actions and the time, beat and key triggers that fire them, with their managers.
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/sprite_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/events/triggers/animation_clip_trigger.h"
#include "game/events/triggers/beat_trigger.h"
#include "game/events/triggers/beat_trigger_manager.h"
#include "game/events/triggers/button_trigger.h"
#include "game/events/triggers/time_level_load_trigger_manager.h"
#include "game/events/triggers/time_music_trigger.h"
#include "game/events/triggers/time_music_trigger_manager.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// Counts its firings and can run a step of the test when fired.
class SpyTrigger : public DoTrigger {
 public:
  // Raised before onFire runs, so a callback that looks at the count or fires the trigger again
  // already finds this firing in it.
  int fired = 0;
  std::function<void()> onFire;
  void Trigger() override {
    ++fired;
    // Calling an empty std::function throws, and most spies here have no callback.
    if (onFire) onFire();
  }
};

// Builds spies, clips and time triggers, and remembers the spies in the order they were made.
// Tests read the results by that order, so creating a spy earlier or later shifts the positions in
// Fired().
class StageTriggerTest : public engine::testing::WorldTest {
 protected:
  SpyTrigger* Spy() {
    spies_.push_back(engine::GameObject::Create("Spy")->AddComponent<SpyTrigger>());
    return spies_.back();
  }
  // Each entry is a spy on its own object and is also added to spies_, so the returned list can be
  // moved into a trigger and still be counted.
  TriggerList Spies(int count) {
    TriggerList list;
    for (int i = 0; i < count; ++i) list.emplace_back(Spy());
    return list;
  }
  // One count per spy in creation order, which lets a test tell which entry fired. TotalFired
  // gives only the sum, for tests where the choice is random.
  std::vector<int> Fired() const {
    std::vector<int> out;
    for (const SpyTrigger* spy : spies_) out.push_back(spy->fired);
    return out;
  }
  int TotalFired() const {
    int total = 0;
    for (const SpyTrigger* spy : spies_) total += spy->fired;
    return total;
  }
  engine::SpriteAnimation* Clip(const std::string& name) {
    auto* animation = engine::GameObject::Create(name)->AddComponent<engine::SpriteAnimation>();
    engine::SpriteClip clip;
    clip.name = name;
    // A nonzero length keeps the clip playing after it starts, so IsPlaying can be read straight
    // after the trigger.
    clip.length = 1;
    animation->AddClip(clip);
    return animation;
  }
  TimeMusicTrigger* TimeTrigger(float time, TriggerList list) {
    // The component is enabled as soon as it is added to this active object, before any manager
    // can be assigned. Tests that need a manager to examine it must disable and enable it again
    // afterwards.
    auto* trigger = engine::GameObject::Create("TimeTrigger")->AddComponent<TimeMusicTrigger>();
    trigger->timeTrigger = time;
    trigger->listTrigger = std::move(list);
    return trigger;
  }

  // Spies belong to their objects and these pointers only observe them. Clearing the list starts a
  // new tally without destroying anything.
  std::vector<SpyTrigger*> spies_;
};

TEST_F(StageTriggerTest, AClipTriggerStartsEveryClipOrARandomFewAndKeepsTheClampedCount) {
  struct Case {
    int count;
    int entries;
    int started;
    int countAfter;
  };
  // A count of 0 or less starts every clip and is left alone. A positive count is cut to the
  // number of entries and written back: 7 of 3 starts 3 and leaves 3, and 1 of 0 leaves 0.
  for (const Case c :
       {Case{0, 3, 3, 0}, Case{-4, 3, 3, -4}, Case{2, 5, 2, 2}, Case{7, 3, 3, 3}, Case{1, 0, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.count << " of " << c.entries);
    auto* trigger = engine::GameObject::Create("Clips")->AddComponent<AnimationClipTrigger>();
    std::vector<engine::SpriteAnimation*> clips;
    for (int i = 0; i < c.entries; ++i) {
      clips.push_back(Clip("clip" + std::to_string(i)));
      trigger->animations.emplace_back(clips.back());
    }
    trigger->numAnimationRandom = c.count;
    trigger->Trigger();
    // Which clips start is random, so only how many are playing can be checked.
    int started = 0;
    for (const engine::SpriteAnimation* clip : clips) started += clip->IsPlaying() ? 1 : 0;
    EXPECT_EQ(started, c.started);
    EXPECT_EQ(trigger->numAnimationRandom, c.countAfter);
  }
}

TEST_F(StageTriggerTest, TheEveryClipPathPassesOverMissingAndDestroyedEntries) {
  auto* trigger = engine::GameObject::Create("Clips")->AddComponent<AnimationClipTrigger>();
  engine::SpriteAnimation* kept = Clip("kept");
  engine::SpriteAnimation* gone = Clip("gone");
  trigger->animations = {engine::Ref<engine::SpriteAnimation>(), gone, kept};
  // Destroyed after the list was filled, so the trigger meets a reference whose target has gone,
  // next to one that was never set.
  engine::DestroyImmediate(gone->GetGameObject());
  trigger->Trigger();
  EXPECT_TRUE(kept->IsPlaying());
}

TEST_F(StageTriggerTest, ABareActionDoesNothing) {
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<DoTrigger>();
  // The base action has nothing to run, and returning from it is all the test asks for.
  bare->Trigger();
  SUCCEED();
}

TEST_F(StageTriggerTest, ATimeTriggerFiresOnceStrictlyAfterItsTime) {
  TimeMusicTrigger* trigger = TimeTrigger(5, Spies(1));
  std::vector<int> seen;
  // The comparison is strict: 5.0 does not fire, 5.01 does, and 6.0 finds the flag already set.
  for (float time : {4.9f, 5.0f, 5.01f, 6.0f}) {
    trigger->CheckAndTrigger(time);
    seen.push_back(TotalFired());
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 1}));
  EXPECT_TRUE(trigger->isTriggered);
}

TEST_F(StageTriggerTest, TheFlagIsSetBeforeTheActionsRun) {
  SpyTrigger* spy = Spy();
  TimeMusicTrigger* trigger = TimeTrigger(1, {spy});
  bool flagSeen = false;
  spy->onFire = [&] {
    flagSeen = trigger->isTriggered;
    // Checks again from inside the action. If the flag were set only after the actions, this call
    // would fire the same action again and recurse without end.
    trigger->CheckAndTrigger(2);
  };
  trigger->CheckAndTrigger(2);
  EXPECT_TRUE(flagSeen);
  EXPECT_EQ(spy->fired, 1) << "an action checking again does not fire twice";
}

TEST_F(StageTriggerTest, TheDebugCheckReArmsOnlyStrictlyBeforeTheTime) {
  TimeMusicTrigger* trigger = TimeTrigger(5, Spies(1));
  std::vector<int> seen;
  // At 6 it fires, at 4 it re-arms, at 5.5 it fires again. At 5.0 nothing changes, so at 5.2 the
  // flag is still set and the total stays 2.
  for (float time : {6.0f, 4.0f, 5.5f, 5.0f, 5.2f}) {
    trigger->DebugCheckAndTrigger(time);
    seen.push_back(TotalFired());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 2, 2})) << "at 5.0 exactly it neither fires nor re-arms";
}

TEST_F(StageTriggerTest, SkipAllMarksFiredWithoutActions) {
  TimeMusicTrigger* trigger = TimeTrigger(5, Spies(1));
  // Skipping uses the same strict comparison as firing, so a trigger due exactly at the skipped
  // time remains armed.
  trigger->SkipAll(5);
  EXPECT_FALSE(trigger->isTriggered);
  trigger->SkipAll(5.5f);
  EXPECT_TRUE(trigger->isTriggered);
  // The time has passed, but the flag set by SkipAll keeps the action from running late.
  trigger->CheckAndTrigger(6);
  EXPECT_EQ(TotalFired(), 0);
}

TEST_F(StageTriggerTest, ATimeTriggerPicksARandomFewAndFallsBackToAllOnceItsListWasEmpty) {
  TimeMusicTrigger* two = TimeTrigger(0, Spies(5));
  two->numTriggerRandom = 2;
  two->CheckAndTrigger(1);
  EXPECT_EQ(TotalFired(), 2);
  // Which two fire is random. A total of 2 with no spy above 1 means that two different entries
  // were picked.
  for (int fired : Fired()) EXPECT_LE(fired, 1) << "two different entries";
  EXPECT_EQ(two->numTriggerRandom, 2);

  // Drops the first five spies from the tally, so Fired() covers only the three made next.
  spies_.clear();
  TimeMusicTrigger* nine = TimeTrigger(0, Spies(3));
  // Nine is cut to the three entries and stored back, as with clips.
  nine->numTriggerRandom = 9;
  nine->CheckAndTrigger(1);
  EXPECT_EQ(Fired(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(nine->numTriggerRandom, 3);

  // With no entries the count of 1 is cut to 0, and 0 means every entry from then on. The cut is
  // lasting, so filling the list later does not bring the random pick back.
  TimeMusicTrigger* empty = TimeTrigger(5, {});
  empty->numTriggerRandom = 1;
  empty->DebugCheckAndTrigger(6);
  EXPECT_EQ(empty->numTriggerRandom, 0);
  empty->DebugCheckAndTrigger(4);
  EXPECT_FALSE(empty->isTriggered) << "re-armed; the next firing takes the every-entry path";
}

TEST_F(StageTriggerTest, TheRemainderTruncatesTowardZeroWithoutTrapping) {
  struct Case {
    int counter;
    int period;
    int remainder;
  };
  // The sign follows the counter, so -7 by 4 is -3. In C++ a remainder by 0, and of INT_MIN by -1,
  // is undefined and may trap. These rows fix the answers instead: period 0 returns the counter
  // itself and period -1 returns 0.
  for (const Case c :
       {Case{9, 4, 1}, Case{-7, 4, -3}, Case{-3, 4, -3}, Case{12, 0, 12}, Case{INT_MIN, 0, INT_MIN},
        Case{7, -1, 0}, Case{INT_MIN, -1, 0}, Case{INT_MAX, 1, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.counter << " by " << c.period);
    EXPECT_EQ(BeatTrigger::Remainder(c.counter, c.period), c.remainder);
  }
}

TEST_F(StageTriggerTest, BeatRulesFireOnChangesOfTheirCounterAtTheirRemainder) {
  struct Case {
    const char* name;
    int period;
    int offset;
    std::vector<int> beats;
    std::vector<int> firedAfterEach;
  };
  // A rule fires when its counter differs from the last seen value and its remainder equals the
  // offset. With period 4 and offset 1, beats 1, 5 and 9 fire. Values jumped over are not made up
  // for: 4 to 6 passes 5 silently. With period 0 the remainder is the counter, so offset 12 fires
  // at 12 alone.
  const std::vector<Case> cases = {
      {"default rules: not at the starting 0, then every change",
       1,
       0,
       {0, 0, 1, 1, 2, 3},
       {0, 0, 1, 1, 2, 3}},
      {"period 4 offset 1", 4, 1, {1, 2, 3, 4, 5, 9}, {1, 1, 1, 1, 2, 3}},
      {"a jump from 4 to 6 is tested at 6 only", 4, 2, {4, 6}, {0, 1}},
      {"period 4 offset 1, 4 to 6 passes 5", 4, 1, {4, 6}, {0, 0}},
      {"back from 9 to 5 fires at 5", 4, 1, {9, 5}, {1, 2}},
      {"period 0 offset 12", 0, 12, {11, 12, 13}, {0, 1, 1}},
      {"negative counters keep their sign", 4, 1, {-3, -7}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* trigger = engine::GameObject::Create("Beat")->AddComponent<BeatTrigger>();
    SpyTrigger* spy = Spy();
    trigger->OnBeatTrigger = {spy};
    trigger->numBeat = c.period;
    trigger->numBeatOffset = c.offset;
    std::vector<int> seen;
    for (int beat : c.beats) {
      // The other three counters stay at their starting 0, so only the beat rule can fire.
      trigger->CheckAndTrigger(beat, 0, 0, 0);
      // Running totals and not single firings, so a repeated number means that beat did not fire.
      seen.push_back(spy->fired);
    }
    EXPECT_EQ(seen, c.firedAfterEach);
  }
}

TEST_F(StageTriggerTest, TheFourRulesRunInOrderAndTheLastSeenValuesFollowEveryCheck) {
  auto* trigger = engine::GameObject::Create("Beat")->AddComponent<BeatTrigger>();
  std::vector<std::string> order;
  auto spy = [&](const char* name) {
    SpyTrigger* s = Spy();
    // The name is captured by value because it is a parameter of the outer lambda and would be
    // gone when the trigger fires. The order list outlives every firing in this test, so a
    // reference will do.
    s->onFire = [&order, name] { order.push_back(name); };
    return TriggerList{s};
  };
  trigger->OnLoopTrigger = spy("loop");
  trigger->OnSectionTrigger = spy("section");
  trigger->OnBeatTrigger = spy("beat");
  trigger->OnStepTrigger = spy("step");
  // An empty entry in front of the real one: it must be passed over without stopping the rest of
  // the list.
  trigger->OnStepTrigger.insert(trigger->OnStepTrigger.begin(), engine::Ref<DoTrigger>());
  trigger->CheckAndTrigger(1, 4, 1, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"beat", "step", "section", "loop"}));
  EXPECT_EQ(trigger->currentBeatIndex, 1);
  EXPECT_EQ(trigger->currentStepIndex, 4);
  EXPECT_EQ(trigger->currentSectionIndex, 1);
  EXPECT_EQ(trigger->currentLoopIndex, 1);

  order.clear();
  // Takes over new values without running rules. The check after it sees no change, so even the
  // loop going from 1 back to 0 fires nothing.
  trigger->UpdateCurrent(2, 8, 2, 0);
  trigger->CheckAndTrigger(2, 8, 2, 0);
  EXPECT_TRUE(order.empty()) << "values taken by UpdateCurrent count as seen";
  // Extreme counters must pass through the remainder and be stored like others.
  trigger->CheckAndTrigger(INT_MIN, INT_MIN, INT_MIN, INT_MIN);
  EXPECT_EQ(trigger->currentLoopIndex, INT_MIN);
}

TEST_F(StageTriggerTest, AKeyTriggerFiresInTheFrameItsKeyGoesDownOnly) {
  auto* trigger = engine::GameObject::Create("Key")->AddComponent<ButtonTrigger>();
  trigger->listTrigger = Spies(1);
  Step();
  // No key was assigned, so this also shows that the trigger listens for A by default.
  engine::Input::State().PushKeyDown(engine::KeyCode::A);
  Step();
  Step(3);
  EXPECT_EQ(TotalFired(), 1) << "held for four frames";
  engine::Input::State().PushKeyUp(engine::KeyCode::A);
  Step();
  // Keys are stored as numbers, and for letters that is the lower-case character code.
  trigger->key = 'j';
  engine::Input::State().PushKeyDown(engine::KeyCode::J);
  Step();
  EXPECT_EQ(TotalFired(), 2);
}

TEST_F(StageTriggerTest, StoredKeyNumbersMapThroughOneTableAndUnknownOnesNeverFire) {
  struct Case {
    int code;
    std::optional<engine::KeyCode> key;
  };
  // Letters are known by their lower-case codes only: 97 is A, while 65 has no key. An unknown
  // number gives no value, not some default key.
  for (const Case c :
       {Case{97, engine::KeyCode::A}, Case{122, engine::KeyCode::Z}, Case{48, engine::KeyCode::Alpha0},
        Case{32, engine::KeyCode::Space}, Case{273, engine::KeyCode::UpArrow},
        Case{276, engine::KeyCode::LeftArrow}, Case{293, engine::KeyCode::F12},
        Case{308, engine::KeyCode::LeftAlt}, Case{65, std::nullopt}, Case{0, std::nullopt},
        Case{-1, std::nullopt}, Case{INT_MAX, std::nullopt}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(ButtonTrigger::KeyOf(c.code), c.key);
  }
}

TEST_F(StageTriggerTest, ALevelLoadManagerChecksItsTriggersAgainstTheSceneTimeAndADuplicateRemovesItself) {
  auto* manager = engine::GameObject::Create("LevelLoad")->AddComponent<TimeLevelLoadTriggerManager>();
  auto* duplicate = engine::GameObject::Create("Duplicate")->AddComponent<TimeLevelLoadTriggerManager>();
  EXPECT_EQ(TimeLevelLoadTriggerManager::instance.Get(), manager);

  engine::GameObject* object = engine::GameObject::Create("Timed");
  // Inactive while the parts are wired up, so that both triggers are enabled only once their
  // managers are set and can register with them.
  object->SetActive(false);
  auto* viaFirst = object->AddComponent<TimeMusicTrigger>();
  viaFirst->timeTrigger = 0.2f;
  viaFirst->listTrigger = Spies(1);
  viaFirst->timeLevelLoadTriggerManager = manager;
  auto* viaDuplicate = object->AddComponent<TimeMusicTrigger>();
  viaDuplicate->listTrigger = Spies(1);
  viaDuplicate->timeLevelLoadTriggerManager = duplicate;
  object->SetActive(true);

  // Six frames stay short of 0.2 s, and the eighteen reached after the next call go past it. A
  // change of the test's frame time must keep both true.
  Step(6);
  EXPECT_EQ(Fired(), (std::vector<int>{0, 0}));
  Step(12);
  EXPECT_EQ(Fired(), (std::vector<int>{1, 0})) << "the duplicate never examines its triggers";
  EXPECT_EQ(TimeLevelLoadTriggerManager::instance.Get(), manager) << "the removed duplicate leaves the first";
  // Destroying the registered manager clears the shared instance, so a later one can take its
  // place.
  engine::DestroyImmediate(manager->GetGameObject());
  EXPECT_FALSE(TimeLevelLoadTriggerManager::instance);
}

TEST_F(StageTriggerTest, ATriggerEnabledBeforeItsManagerIsNotExaminedUntilEnabledAgain) {
  TimeMusicTrigger* early = TimeTrigger(0.05f, Spies(1));
  auto* manager = engine::GameObject::Create("LevelLoad")->AddComponent<TimeLevelLoadTriggerManager>();
  early->timeLevelLoadTriggerManager = manager;
  Step(10);
  EXPECT_EQ(TotalFired(), 0);
  // Registration happens on enabling, so assigning the manager alone had no effect. Turning the
  // trigger off and on joins it to the manager, and it fires in the next frame.
  early->SetEnabled(false);
  early->SetEnabled(true);
  Step();
  EXPECT_EQ(TotalFired(), 1);
}

TEST_F(StageTriggerTest, ATriggerRegisteredDuringAWalkIsFirstExaminedNextFrame) {
  auto* manager = engine::GameObject::Create("LevelLoad")->AddComponent<TimeLevelLoadTriggerManager>();
  engine::GameObject* lateObject = engine::GameObject::Create("Late");
  lateObject->SetActive(false);
  auto* late = lateObject->AddComponent<TimeMusicTrigger>();
  // This spy is made before the enabler, so it is spies_.front() in the checks below.
  late->listTrigger = Spies(1);
  late->timeLevelLoadTriggerManager = manager;

  SpyTrigger* enabler = Spy();
  enabler->onFire = [lateObject] { lateObject->SetActive(true); };
  TimeMusicTrigger* first = TimeTrigger(0, {enabler});
  first->timeLevelLoadTriggerManager = manager;
  // The helper enabled this trigger before it had a manager, so it needs the same off and on to
  // register.
  first->SetEnabled(false);
  first->SetEnabled(true);

  Step();
  EXPECT_EQ(enabler->fired, 1);
  EXPECT_EQ(spies_.front()->fired, 0) << "joined during the walk";
  Step();
  EXPECT_EQ(spies_.front()->fired, 1);
}

class StageTriggerSongTest : public testing::GameplayTest {};

TEST_F(StageTriggerSongTest, TheGameSceneManagersDriveTimeAndBeatTriggersFromTheSong) {
  ASSERT_TRUE(TimeMusicTriggerManager::instance);
  ASSERT_TRUE(BeatTriggerManager::instance);
  engine::GameObject* object = engine::GameObject::Create("Triggers");
  object->GetTransform()->SetParent(map_->GetTransform());
  auto* both = object->AddComponent<TimeMusicTrigger>();
  both->timeTrigger = 1;
  auto* levelLoad = object->AddComponent<TimeLevelLoadTriggerManager>();
  both->timeLevelLoadTriggerManager = levelLoad;
  auto* spy = object->AddComponent<SpyTrigger>();
  both->listTrigger = {spy};
  // Enabled again after the level-load manager is set, so that both that manager and the music
  // manager can examine it. They share its one fired flag, hence the single firing expected below.
  both->SetEnabled(false);
  both->SetEnabled(true);
  auto* beat = object->AddComponent<BeatTrigger>();
  auto* beatSpy = engine::GameObject::Create("BeatSpy")->AddComponent<SpyTrigger>();
  beat->OnBeatTrigger = {beatSpy};
  auto* loopSpy = engine::GameObject::Create("LoopSpy")->AddComponent<SpyTrigger>();
  beat->OnLoopTrigger = {loopSpy};
  // With period 0 the remainder is the loop index itself, so offset 0 matches index 0 only. That
  // is also the starting value, and a rule needs a change to fire.
  beat->numLoop = 0;
  beat->numLoopOffset = 0;

  StartSong(testing::SectionChart({{1.5f, 0}, {3, 1}}), 6);
  StepUntilMusicPlays();
  // Long enough for the song to pass 1 s and several beats.
  for (int i = 0; i < 240; ++i) Step();
  EXPECT_EQ(spy->fired, 1) << "fires once, on whichever time first passes 1 s";
  EXPECT_GT(beatSpy->fired, 0);
  EXPECT_LE(beatSpy->fired, music_->currentBeat) << "at most once per beat, and never for the starting 0";
  EXPECT_EQ(loopSpy->fired, 0) << "the manager's loop index is always 0";
}

}  // namespace
}  // namespace tapline
