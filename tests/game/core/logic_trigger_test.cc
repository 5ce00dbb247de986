/*
 * Checks triggers that run lists of listeners, either at once or after a delay, then event
 * triggers reached by name through a manager, and last the choice of a counter event by its range.
 * The LogicTriggers fixture builds triggers whose five lists write their names into log_. A test
 * acts on a trigger, steps the world and compares log_ with the expected order, clearing it
 * between stages.
 */
#include "game/core/logic_trigger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/core/event_trigger.h"
#include "game/core/game_counter_event.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class LogicTriggers : public engine::testing::WorldTest {
 protected:
  // A trigger whose five lists each append their name to the log.
  template <class T = LogicTrigger>
  T* Make(float delay, const std::string& name = "trigger") {
    engine::GameObject* object = engine::GameObject::Create(name);
    // The object is switched off before the component is added, so the trigger does not wake until
    // its delay and listeners are in place. Otherwise its enable list could run with nobody
    // listening.
    object->SetActive(false);
    T* trigger = object->AddComponent<T>();
    trigger->delayTime_5_3 = delay;
    Record(trigger->OnTrigger, name + ".trigger");
    Record(trigger->OnStart, name + ".start");
    Record(trigger->OnEnableEvent, name + ".enable");
    Record(trigger->OnDisableEvent, name + ".disable");
    Record(trigger->OnDestroyEvent, name + ".destroy");
    object->SetActive(true);
    return trigger;
  }
  void Record(engine::EventList<>& list, std::string entry) {
    // The entry is captured by value because the parameter is gone long before the list runs.
    list.AddListener([this, entry] { log_.push_back(entry); });
  }
  // Adding 0.5 rounds to the nearest whole frame; plain truncation could lose a frame to
  // floating-point error.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

  std::vector<std::string> log_;
};

TEST_F(LogicTriggers, ListsRunAtOnceOrAfterTheDelay) {
  struct Case {
    std::string name;
    float delay;
    std::function<void(LogicTrigger&)> act;
    std::vector<std::string> atOnce;      // after the act, before any frame
    std::vector<std::string> afterDelay;  // added once 0.6 s have passed
  };
  // Two calls within the delay are not merged: each one runs the list. Deactivating the object
  // discards a waiting run, while the disable and destroy lists ignore the delay.
  const std::vector<Case> cases = {
      {"trigger now", 0, [](LogicTrigger& t) { t.Trigger(); }, {"trigger.trigger"}, {}},
      {"trigger later", 0.5f, [](LogicTrigger& t) { t.Trigger(); }, {}, {"trigger.trigger"}},
      {"twice within the delay",
       0.5f,
       [](LogicTrigger& t) { t.Trigger(), t.Trigger(); },
       {},
       {"trigger.trigger", "trigger.trigger"}},
      {"disable is never delayed",
       0.5f,
       [](LogicTrigger& t) { t.SetEnabled(false); },
       {"trigger.disable"},
       {}},
      {"re-enable waits",
       0.5f,
       [](LogicTrigger& t) { t.SetEnabled(false), t.SetEnabled(true); },
       {"trigger.disable"},
       {"trigger.enable"}},
      {"deactivation drops the waiting list",
       0.5f,
       [](LogicTrigger& t) { t.Trigger(), t.GetGameObject()->SetActive(false); },
       {"trigger.disable"},
       {}},
      {"destruction runs at once",
       0.5f,
       [](LogicTrigger& t) { engine::DestroyImmediate(&t); },
       {"trigger.disable", "trigger.destroy"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also drops the entries that the previous round's cleanup may have logged.
    log_.clear();
    LogicTrigger* trigger = Make(c.delay);
    Step();  // start
    const bool delayed = c.delay > 0;
    // The delay holds back the enable and start lists too, so a delayed trigger has logged nothing
    // after its first frame.
    std::vector<std::string> woke =
        delayed ? std::vector<std::string>{} : std::vector<std::string>{"trigger.enable", "trigger.start"};
    EXPECT_EQ(log_, woke);
    log_.clear();
    if (delayed) {
      StepSeconds(0.6);
      EXPECT_EQ(log_, (std::vector<std::string>{"trigger.enable", "trigger.start"}));
      log_.clear();
    }
    c.act(*trigger);
    EXPECT_EQ(log_, c.atOnce);
    // The steps of 0.4 s and 0.2 s fall on either side of the 0.5 s delay, so a list that runs too
    // early or too late is caught.
    StepSeconds(0.4);
    EXPECT_EQ(log_, c.atOnce) << "nothing delayed before 0.5 s";
    StepSeconds(0.2);
    std::vector<std::string> expected = c.atOnce;
    expected.insert(expected.end(), c.afterDelay.begin(), c.afterDelay.end());
    EXPECT_EQ(log_, expected);
    // The destruction case removes just the component, so the object is looked up by name and
    // removed here before the next round creates another "trigger".
    if (engine::GameObject* object = engine::FindObjectByName("trigger")) engine::DestroyImmediate(object);
  }
}

TEST_F(LogicTriggers, EventTriggersFireByNameInRegistrationOrder) {
  EventTrigger* early = Make<EventTrigger>(0, "early");  // before any manager: never registered
  // It gets the same name as the registered ones, so its absence from the log below shows that the
  // manager does not know it.
  early->eventName = "go";
  engine::GameObject::Create("manager")->AddComponent<EventTriggerManager>();
  auto* first = Make<EventTrigger>(0, "first");
  auto* second = Make<EventTrigger>(0, "second");
  auto* unnamed = Make<EventTrigger>(0, "unnamed");
  first->eventName = "go";
  second->eventName = "go";
  Step();
  EXPECT_EQ(log_, (std::vector<std::string>{"early.start", "first.start", "second.start", "unnamed.start"}))
      << "event triggers run neither the enable list nor the disable list";
  log_.clear();

  first->SendEvent("nothing");
  EXPECT_TRUE(log_.empty());
  // Sending through one trigger reaches each registered trigger of that name, not only the sender.
  first->SendEvent("go");
  EXPECT_EQ(log_, (std::vector<std::string>{"first.trigger", "second.trigger"}));
  log_.clear();
  unnamed->SendEvent("");
  EXPECT_EQ(log_, std::vector<std::string>{"unnamed.trigger"});

  // A fired list that disables the triggers after it shortens the walk instead of reading past the list.
  log_.clear();
  // The recording listener was added earlier, so "first.trigger" is logged before the other two
  // are disabled, in the middle of the manager's walk.
  first->OnTrigger.AddListener([&] {
    second->SetEnabled(false);
    unnamed->SetEnabled(false);
  });
  EventTriggerManager::instance->SendEvent("go");
  EXPECT_EQ(log_, std::vector<std::string>{"first.trigger"});

  EventTriggerManager* manager = EventTriggerManager::instance.Get();
  // first is already registered and second left the list when it was disabled, so neither call may
  // change anything and one entry remains.
  manager->AddObject(first);
  manager->RemoveObject(second);
  EXPECT_EQ(manager->Objects().size(), 1u);
  engine::DestroyImmediate(manager->GetGameObject());
  EXPECT_FALSE(EventTriggerManager::instance);
  log_.clear();
  first->SendEvent("go");
  EXPECT_TRUE(log_.empty()) << "no manager, no events";
}

TEST(GameCounterEvents, FirstEntryHoldingTheCountFires) {
  // The ranges overlap on purpose and include both ends. A count of 5 fits the first two and takes
  // entry 0; 9 fits the last two and takes entry 1; 12.5 lies beyond 12 and fits none.
  const std::vector<GameCounterEvent> events = {{5, 5, {}}, {3, 10, {}}, {8, 12, {}}};
  struct Case {
    float count;
    int entry;  // -1: none
  };
  for (const Case& c : {Case{5, 0}, Case{4, 1}, Case{9, 1}, Case{11, 2}, Case{2, -1}, Case{12.5f, -1}}) {
    const GameCounterEvent* fired = GameCounterEvent::FirstHolding(events, c.count);
    // The result points into the vector, so subtracting its start gives the index.
    EXPECT_EQ(fired ? static_cast<int>(fired - events.data()) : -1, c.entry) << "count " << c.count;
  }
}

}  // namespace
}  // namespace tapline
