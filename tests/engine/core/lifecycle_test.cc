/*
 * Checks the order and timing of component hooks through activation, enabling, frames, destruction
 * and exceptions. Probes append each hook to one shared list, and tests take that list after an
 * action and compare it whole, so a missing, extra or misplaced call fails. Awake and OnEnable
 * come at once on an active object, while Start waits for a frame. Small helper components provoke
 * the harder cases from inside a hook, such as creating, hiding, destroying or throwing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

// Outlives the single test, so the fixture empties it before each one.
std::vector<std::string> calls;

// Records every hook as "<name>.<Hook>".
class Probe : public Component {
 public:
  // The default shows in hooks that run inside AddComponent, before a caller can set the label.
  std::string label = "probe";
  void Awake() override { calls.push_back(label + ".Awake"); }
  void OnEnable() override { calls.push_back(label + ".OnEnable"); }
  void Start() override { calls.push_back(label + ".Start"); }
  void Update() override { calls.push_back(label + ".Update"); }
  void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

// Adds a Probe to a new object during its first Update.
class Spawner : public Component {
 public:
  Ref<Probe> spawned;
  void Update() override {
    // The handle is empty until the first Update has made the child, so later frames create no
    // second one while it lives.
    if (spawned) return;
    Probe* p = GameObject::Create("child")->AddComponent<Probe>();
    p->label = "spawned";
    spawned = p;
  }
};

class LifecycleTest : public testing::WorldTest {
 protected:
  void SetUp() override { calls.clear(); }
  // On an active object the first two hooks are logged as "probe", since the label is set after
  // AddComponent. On an inactive one they come later and carry the label.
  Probe* MakeProbe(const std::string& label, GameObject* go = nullptr) {
    if (!go) go = GameObject::Create(label);
    auto* p = go->AddComponent<Probe>();
    p->label = label;
    return p;
  }
  // Hands over the list and leaves it empty, so a check sees only what happened since the last
  // one.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

TEST_F(LifecycleTest, AwakeAndEnableInsideAddComponentStartBeforeFirstUpdate) {
  auto* go = GameObject::Create("a");
  go->AddComponent<Probe>();
  EXPECT_EQ(Take(), (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"probe.Start", "probe.Update", "probe.LateUpdate"}));
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"probe.Update", "probe.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsMadeDuringUpdateStartNextFrame) {
  auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
  Step();
  // Awake ran inside AddComponent, before the spawner set the label.
  EXPECT_EQ(Take(), (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
  ASSERT_TRUE(spawner->spawned);
  // The probe was made in the middle of a frame, which did not start it; the next frame runs Start
  // and then its first Update.
  EXPECT_FALSE(spawner->spawned->HasStarted());
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
}

TEST_F(LifecycleTest, ParentDeactivationDisablesChildrenAndDefersAwakeOfInactive) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child");
  child->GetTransform()->SetParent(parent->GetTransform());
  // Turned off before the probe is added, so Awake is put off until activation, when the label is
  // already set.
  parent->SetActive(false);
  MakeProbe("c", child);
  EXPECT_TRUE(Take().empty()) << "no Awake on an inactive object";
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());

  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  Step();
  // Drops the hooks of the first frame, so the next check sees OnDisable alone.
  Take();
  parent->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
  Step();
  EXPECT_TRUE(Take().empty()) << "no Update while inactive";
  parent->SetActive(true);
  // Awake is not repeated: it runs once in a component's life, OnEnable on each activation.
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnEnable"}));
}

// Turns its own object off again as it is turned on, as a panel that finds nothing to show does.
class SelfHiding : public Component {
 public:
  void OnEnable() override {
    calls.push_back("hider.OnEnable");
    // This runs while SetActive(true) is still at work on the object, so the activation must not
    // go on to the children afterwards.
    GetGameObject()->SetActive(false);
  }
};

TEST_F(LifecycleTest, AnObjectTurnedOffByItsOwnEnableLeavesItsChildrenOff) {
  auto* panel = GameObject::Create("panel");
  panel->SetActive(false);
  panel->AddComponent<SelfHiding>();
  auto* child = GameObject::Create("child");
  child->GetTransform()->SetParent(panel->GetTransform());
  MakeProbe("c", child);

  panel->SetActive(true);
  EXPECT_FALSE(panel->ActiveInHierarchy());
  EXPECT_FALSE(child->ActiveInHierarchy());
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"hider.OnEnable"})) << "the child never woke";
}

TEST_F(LifecycleTest, DisabledComponentNeverStartsUntilEnabled) {
  auto* p = MakeProbe("p");
  Take();
  // Disabled before its first frame, so Start is still due. It runs in the first frame after
  // enabling, not inside SetEnabled.
  p->SetEnabled(false);
  Step(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnDisable"}));
  p->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyWaitsForEndOfFrameAndImmediateDoesNot) {
  auto* a = MakeProbe("a");
  Ref<Probe> handle(a);
  Ref<GameObject> object(a->GetGameObject());
  Step();
  Take();

  // Only asks for destruction; the next Step runs a whole frame for the object and ends with
  // OnDisable and OnDestroy.
  Destroy(a->GetGameObject());
  EXPECT_TRUE(handle) << "alive until the end of the frame";
  EXPECT_EQ(FindObjectOfType<Probe>(), a) << "findable until the end of the frame";
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(object);

  auto* b = MakeProbe("b");
  Ref<Probe> bHandle(b);
  Take();
  // Destroys the component alone and within the call. No frame ran for it, so neither Start nor
  // Update appears.
  DestroyImmediate(b);
  EXPECT_EQ(Take(), (std::vector<std::string>{"b.OnDisable", "b.OnDestroy"}));
  EXPECT_FALSE(bHandle);
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
  Ref<Probe> p(MakeProbe("p"));
  Destroy(p.Get(), 0.1f);
  Step(5);  // 0.083 s
  EXPECT_TRUE(p);
  // Seven frames of 1/60 s make 0.117 s, past the 0.1 s delay.
  Step(2);
  EXPECT_FALSE(p);
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndFreedSlotsNeverResurrectHandles) {
  auto* parent = GameObject::Create("parent");
  auto* child = MakeProbe("child");
  child->GetTransform()->SetParent(parent->GetTransform());
  // Holds the component of a child that is never destroyed by name; destroying the parent must
  // empty it too.
  Ref<Probe> childHandle(child);
  Take();
  DestroyImmediate(parent);
  EXPECT_EQ(Take(), (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
  EXPECT_FALSE(childHandle);
  // New objects reuse the freed slots under a new generation.
  for (int i = 0; i < 8; ++i) GameObject::Create("reuse")->AddComponent<Probe>();
  EXPECT_FALSE(childHandle);
}

TEST_F(LifecycleTest, CompositionSetsFieldsBeforeAwake) {
  world_->BeginComposition();
  auto* p = GameObject::Create("composed")->AddComponent<Probe>();
  // Hooks are held back until EndComposition, so Awake already sees this label, unlike after a
  // plain AddComponent.
  p->label = "configured";
  EXPECT_TRUE(calls.empty());
  world_->EndComposition();
  EXPECT_EQ(Take(), (std::vector<std::string>{"configured.Awake", "configured.OnEnable"}));
}

// Destroys its target during its own Update.
class Destroyer : public Component {
 public:
  Ref<GameObject> target;
  void Update() override {
    // The handle is empty once the target is gone, so later frames ask for nothing.
    if (target) Destroy(target.Get());
  }
};

TEST_F(LifecycleTest, ObjectDestroyedDuringUpdateFinishesTheFrame) {
  // Made first, so it updates first: the victim's only Update comes after its destruction was
  // asked for.
  auto* destroyer = GameObject::Create("destroyer")->AddComponent<Destroyer>();
  auto* victim = MakeProbe("victim");
  destroyer->target = victim->GetGameObject();
  Ref<Probe> handle(victim);
  Take();
  Step();
  // Updated after the destroy was asked (later in order), then destroyed at the end of the frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"victim.Start", "victim.Update", "victim.LateUpdate",
                                              "victim.OnDisable", "victim.OnDestroy"}));
  EXPECT_FALSE(handle);
  Step();
  EXPECT_TRUE(Take().empty());
}

class Thrower : public Component {
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, ExceptionInOneUpdateDoesNotStopOthers) {
  // Made before the good probe, so the exception comes first in the frame and would cut off the
  // probe's hooks if it got out.
  GameObject::Create("bad")->AddComponent<Thrower>();
  MakeProbe("good");
  Take();
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"good.Start", "good.Update", "good.LateUpdate"}));
}

}  // namespace
}  // namespace engine
