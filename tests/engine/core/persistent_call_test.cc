/*
 * Checks that an operation stored by name with one argument reaches the right member function of
 * its target. Component types list their operations in Describe; invoking a call finds the name
 * there, picks an overload by the kind of the argument and reports success as a bool. A call that
 * finds no match changes nothing and logs a warning, whereas SendMessage offers the name to the
 * components of one object, counts those that took it and stays silent when none did. The fixture
 * gives each test a fresh object with one scorer on it.
 */
#include "engine/core/persistent_call.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

// Leaves a trace of what was called in plain fields, with a different parameter kind per
// operation, so a test can tell which function ran and with what value.
class CallScorer : public Component {
 public:
  int intTotal = 0;
  float floatTotal = 0;
  int resets = 0;
  std::string label;
  bool flag = false;
  GameObject* followed = nullptr;
  CallScorer* linked = nullptr;
  Ref<GameObject> watched;

  void AddGameScore(int points) { intTotal += points; }
  void AddGameScore(float points) { floatTotal += points; }
  void Reset() { ++resets; }
  void SetLabel(const std::string& text) { label = text; }
  void SetFlag(bool value) { flag = value; }
  void Follow(GameObject* target) { followed = target; }
  void Link(CallScorer* other) { linked = other; }
  void Watch(Ref<GameObject> target) { watched = target; }
  // Const and with a result, to show that such a function can be registered too. Invoke's bool
  // tells success and not this value: the total is 0 in the test that calls it, yet the call gives
  // true.
  int Peek() const { return intTotal; }
  void Fail() { throw std::runtime_error("scorer broke"); }

  static void Describe(TypeBuilder<CallScorer>& t) {
    // The template argument names the parameter type and so selects one of the two functions; the
    // bare member pointer would be ambiguous.
    t.Operation<int>("AddGameScore", &CallScorer::AddGameScore)
        .Operation<float>("AddGameScore", &CallScorer::AddGameScore)
        .Operation("Reset", &CallScorer::Reset)
        .Operation("SetLabel", &CallScorer::SetLabel)
        .Operation("SetFlag", &CallScorer::SetFlag)
        .Operation("Follow", &CallScorer::Follow)
        .Operation("Link", &CallScorer::Link)
        .Operation("Watch", &CallScorer::Watch)
        .Operation("Peek", &CallScorer::Peek)
        .Operation("Fail", &CallScorer::Fail);
  }
};

// Operations registered by a base are callable on the derived type.
class BonusScorer : public CallScorer {
 public:
  int bonuses = 0;
  void Bonus() { ++bonuses; }
  static void Describe(TypeBuilder<BonusScorer>& t) {
    // Inherit brings in the operations of CallScorer, so Bonus is the one name added here.
    t.Inherit<CallScorer>().Operation("Bonus", &BonusScorer::Bonus);
  }
};

// Registers no operations, so a message sent to its object has to pass over it.
class CallBystander : public Component {};

class PersistentCallTest : public testing::WorldTest {
 protected:
  PersistentCallTest() {
    ComponentType::Of<CallScorer>();
    ComponentType::Of<BonusScorer>();
    ComponentType::Of<CallBystander>();
    go_ = GameObject::Create("Scorer");
    scorer_ = go_->AddComponent<CallScorer>();
  }
  // Builds a fresh call on scorer_ each time. Leaving the argument out passes an empty one, which
  // is what operations without parameters match.
  bool Call(const std::string& operation, Argument argument = {}) {
    return PersistentCall{scorer_, operation, std::move(argument)}.Invoke();
  }
  GameObject* go_;
  CallScorer* scorer_;
};

TEST_F(PersistentCallTest, OverloadsAreChosenByArgumentKind) {
  EXPECT_TRUE(Call("AddGameScore", 5));
  EXPECT_TRUE(Call("AddGameScore", 2.5f));
  EXPECT_TRUE(Call("AddGameScore", 1.5));  // a double literal is a Float argument
  EXPECT_EQ(scorer_->intTotal, 5);
  // 2.5 and 1.5 both went to the float overload, while intTotal kept just the 5.
  EXPECT_FLOAT_EQ(scorer_->floatTotal, 4.0f);
}

TEST_F(PersistentCallTest, EveryArgumentKindReachesItsParameter) {
  GameObject* other = GameObject::Create("Other");
  auto* otherScorer = other->AddComponent<CallScorer>();
  EXPECT_TRUE(Call("Reset"));
  EXPECT_TRUE(Call("SetLabel", "combo"));
  EXPECT_TRUE(Call("SetFlag", true));
  EXPECT_TRUE(Call("Follow", other));
  EXPECT_TRUE(Call("Link", otherScorer));
  EXPECT_TRUE(Call("Watch", Ref<GameObject>(other)));
  EXPECT_TRUE(Call("Peek"));
  EXPECT_EQ(scorer_->resets, 1);
  EXPECT_EQ(scorer_->label, "combo");
  EXPECT_TRUE(scorer_->flag);
  EXPECT_EQ(scorer_->followed, other);
  EXPECT_EQ(scorer_->linked, otherScorer);
  EXPECT_EQ(scorer_->watched.Get(), other);
}

TEST_F(PersistentCallTest, ObjectArgumentsConvertBetweenAnObjectAndItsComponents) {
  GameObject* other = GameObject::Create("Other");
  auto* otherScorer = other->AddComponent<CallScorer>();
  EXPECT_TRUE(Call("Link", other)) << "an object where a component is wanted gives its component";
  EXPECT_EQ(scorer_->linked, otherScorer);
  EXPECT_TRUE(Call("Follow", otherScorer)) << "a component where an object is wanted gives its object";
  EXPECT_EQ(scorer_->followed, other);
  // `linked` still points at otherScorer here, so the null checked below shows that the call ran
  // and overwrote it.
  GameObject* empty = GameObject::Create("Empty");
  EXPECT_TRUE(Call("Link", empty)) << "no fitting component passes null";
  EXPECT_EQ(scorer_->linked, nullptr);
}

TEST_F(PersistentCallTest, FailuresAreLoggedNoOps) {
  struct Case {
    const char* operation;
    Argument argument;
    const char* logged;
  };
  const Case cases[] = {
      {"Jump", {}, "CallScorer has no such operation"},
      {"AddGameScore", true, "CallScorer has no overload taking Bool"},
      {"Reset", 1, "has no overload taking Int"},
  };
  for (const Case& c : cases) {
    // One capture per case, so a warning from an earlier case cannot satisfy this one.
    LogCapture log;
    EXPECT_FALSE(Call(c.operation, c.argument));
    EXPECT_TRUE(log.Contains(c.logged, LogLevel::kWarning)) << c.operation;
  }
  // A bool is not turned into an int: otherwise the `true` above would have made this total 1.
  EXPECT_EQ(scorer_->intTotal, 0);
  EXPECT_EQ(scorer_->resets, 0);
}

TEST_F(PersistentCallTest, DeadTargetIsALoggedNoOp) {
  // Bound while the scorer is still alive, so the call itself has to notice at Invoke that its
  // target has gone.
  PersistentCall call{scorer_, "AddGameScore", 1};
  DestroyImmediate(scorer_);
  LogCapture log;
  EXPECT_FALSE(call.Invoke());
  EXPECT_TRUE(log.Contains("missing or destroyed", LogLevel::kWarning));
  EXPECT_FALSE(PersistentCall{}.Invoke()) << "a call that was never bound";
}

TEST_F(PersistentCallTest, AThrowingOperationIsContained) {
  LogCapture log;
  EXPECT_FALSE(Call("Fail"));
  EXPECT_TRUE(log.Contains("scorer broke", LogLevel::kError));
}

TEST_F(PersistentCallTest, GameObjectTargetsHaveSetActive) {
  PersistentCall hide{go_, "SetActive", false};
  EXPECT_TRUE(hide.Invoke());
  EXPECT_FALSE(go_->ActiveSelf());
  LogCapture log;
  // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
  EXPECT_FALSE((PersistentCall{go_, "AddGameScore", 1}.Invoke()));
  EXPECT_TRUE(log.Contains("target a component instead", LogLevel::kWarning));
}

TEST_F(PersistentCallTest, InheritedOperations) {
  auto* bonus = GameObject::Create("Bonus")->AddComponent<BonusScorer>();
  EXPECT_TRUE((PersistentCall{bonus, "AddGameScore", 3}.Invoke()));
  EXPECT_TRUE((PersistentCall{bonus, "Bonus", {}}.Invoke()));
  EXPECT_EQ(bonus->intTotal, 3);
  EXPECT_EQ(bonus->bonuses, 1);
}

TEST_F(PersistentCallTest, SendMessageCallsEveryReceiverOfTheObject) {
  go_->AddComponent<CallBystander>();
  auto* second = go_->AddComponent<BonusScorer>();
  second->SetEnabled(false);
  LogCapture log;
  // scorer_ and the disabled `second` take the message and the bystander has no such operation,
  // which makes 2.
  EXPECT_EQ(SendMessage(go_, "AddGameScore", 2), 2) << "disabled components receive too";
  EXPECT_EQ(scorer_->intTotal, 2);
  EXPECT_EQ(second->intTotal, 2);
  EXPECT_EQ(SendMessage(go_, "Unheard"), 0);
  EXPECT_EQ(SendMessage(go_, "AddGameScore", "text"), 0) << "no overload of that kind";
  EXPECT_EQ(SendMessage(nullptr, "AddGameScore", 2), 0);
  EXPECT_TRUE(log.Lines().empty()) << "having no receiver is not reported";
}

TEST_F(PersistentCallTest, SendMessageSurvivesReceiversDestroyingEachOther) {
  class Destroyer : public Component {
   public:
    Component* victim = nullptr;
    void Hit() { DestroyImmediate(victim); }
    static void Describe(TypeBuilder<Destroyer>& t) { t.Operation("Hit", &Destroyer::Hit); }
  };
  auto* first = go_->AddComponent<Destroyer>();
  auto* second = go_->AddComponent<Destroyer>();
  first->victim = second;
  second->victim = first;
  // The receiver reached first destroys the other before its turn, so one call is counted
  // whichever comes first. scorer_ has no Hit and adds nothing.
  EXPECT_EQ(SendMessage(go_, "Hit"), 1);
}

}  // namespace
}  // namespace engine
