/*
 * Checks detectors that fire triggers when a partner with a listed ID overlaps them.
 * UIColliderDetector objects register with a shared manager, which compares their boxes in each
 * fixed step, while ColliderDetector relies on the physics' trigger contacts. Tests move an object
 * and then run a fixed step, because a move is noticed only there. CountingTrigger records how
 * often and in which order triggers fire. The last test drags objects with the mouse through the
 * drag manager.
 */
#include "game/ui/detection/ui_collider_detector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "game/ui/detection/collider_detector.h"
#include "game/ui/detection/drag_and_drop_object.h"
#include "game/ui/detection/drag_and_drop_object_manager.h"
#include "game/ui/detection/ui_collider_detector_manager.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// Counts its firings and appends its name to a shared log.
class CountingTrigger : public DoTrigger {
 public:
  void Trigger() override {
    ++count;
    if (log) log->push_back(GetGameObject()->Name());
  }
  int count = 0;
  std::vector<std::string>* log = nullptr;
};

class OverlapTest : public engine::testing::WorldTest {
 protected:
  // The time scale is global, so it is put back here even if a test ends early while it is 0.
  ~OverlapTest() override { engine::Time::SetTimeScale(1); }

  // A 2 × 2 detector centred at (x, 0); with `fires` it carries a counting trigger.
  UIColliderDetector* Detector(const std::string& id, float x, std::vector<std::string> others,
                               bool fires = true) {
    auto* go = engine::GameObject::Create(id);
    go->GetTransform()->SetPosition({x, 0, 0});
    go->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
    auto* detector = go->AddComponent<UIColliderDetector>();
    detector->myID = id;
    detector->otherIDs = std::move(others);
    if (fires) {
      auto* trigger = go->AddComponent<CountingTrigger>();
      trigger->log = &log;
      detector->triggers = {trigger};
    }
    return detector;
  }
  // Needs a detector built with `fires`, as it reads that detector's CountingTrigger.
  static int Fired(UIColliderDetector* d) { return d->GetComponent<CountingTrigger>()->count; }
  static void MoveTo(UIColliderDetector* d, float x) { d->GetTransform()->SetPosition({x, 0, 0}); }
  // One frame of exactly one fixed step.
  void FixedStep(int steps = 1) { Step(steps, 0.02); }

  std::vector<std::string> log;
};

// `a` covers x from -1 to 1. At x = 2 `b` covers 1 to 3 and shares only the edge, which does not
// count, while at 1.999 a depth of 0.001 is enough. -2 and -1.5 repeat this on the left side, and
// both argument orders must agree.
TEST_F(OverlapTest, EdgesTouchingDoNotOverlapAndAnyDepthInFires) {
  UIColliderDetector* a = Detector("a", 0, {"b"});
  UIColliderDetector* b = Detector("b", 2, {}, false);  // shares a's right edge
  FixedStep(2);
  EXPECT_EQ(Fired(a), 0) << "touching edges";
  EXPECT_FALSE(UIColliderDetectorManager::IsOverlap(*a, *b));

  struct Case {
    float x;
    bool overlaps;
  };
  for (const Case& c : std::vector<Case>{{1.999f, true}, {1, true}, {0, true}, {-2, false}, {-1.5f, true}}) {
    MoveTo(b, c.x);
    EXPECT_EQ(UIColliderDetectorManager::IsOverlap(*a, *b), c.overlaps) << c.x;
    EXPECT_EQ(UIColliderDetectorManager::IsOverlap(*b, *a), c.overlaps) << c.x;
  }
  b->GetComponent<engine::BoxCollider2D>()->SetSize({0, 2});
  EXPECT_FALSE(UIColliderDetectorManager::IsOverlap(*a, *b)) << "zero width overlaps nothing";
}

TEST_F(OverlapTest, StayingFiresOnceLeavingReArms) {
  UIColliderDetector* a = Detector("a", 0, {"b"});
  UIColliderDetector* b = Detector("b", 5, {}, false);
  FixedStep();
  MoveTo(b, 1);  // one unit in
  FixedStep();
  EXPECT_EQ(Fired(a), 1);
  FixedStep(5);
  EXPECT_EQ(Fired(a), 1) << "staying fires nothing";
  EXPECT_TRUE(b->otherColliders.empty()) << "a detector without triggers records nothing";
  MoveTo(b, 5);
  // The step in between is essential: the detector forgets a partner only when a fixed step finds
  // it gone. Moving away and back between two steps would go unnoticed and fire nothing.
  FixedStep();
  MoveTo(b, 1);
  FixedStep();
  EXPECT_EQ(Fired(a), 2) << "leave and return fires again";
}

// `a` spans -1 to 1, `b` 0 to 2 and `c` -2 to 0, so `a` overlaps both while `b` and `c` merely
// touch. All partners of one detector are handled before the next detector's turn. `c` has a
// trigger but lists no partner, so it stays silent although `a` lists it.
TEST_F(OverlapTest, MutualPartnersFireInRegistrationOrderOncePerPartner) {
  Detector("a", 0, {"b", "c"});
  UIColliderDetector* b = Detector("b", 1, {"a"});
  UIColliderDetector* c = Detector("c", -1, {});
  FixedStep();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b"})) << "a fires once for b and once for c, then b";
  EXPECT_EQ(Fired(b), 1);
  EXPECT_EQ(Fired(c), 0);
}

TEST_F(OverlapTest, RegistrationIdsAndSelf) {
  UIColliderDetector* a = Detector("", 0, {"", "a"});
  UIColliderDetector* b = Detector("x", 0.5f, {}, false);
  UIColliderDetectorManager* manager = UIColliderDetectorManager::Instance();
  // Both detectors registered themselves when they were enabled, so this explicit call is the
  // second one for `a`.
  manager->RegistorDetector(a);
  EXPECT_EQ(manager->detectors.size(), 2u) << "registering twice leaves one entry";
  FixedStep();
  EXPECT_EQ(Fired(a), 0) << "neither itself nor a partner with another ID";
  // IDs are compared in each fixed step and not fixed at registration, so a change made now takes
  // effect in the next step.
  b->myID = "";
  FixedStep();
  EXPECT_EQ(Fired(a), 1) << "the empty ID matches an empty ID";
  b->GetGameObject()->SetActive(false);
  EXPECT_EQ(manager->detectors.size(), 1u);
  manager->UnRegistorDetector(b);
  EXPECT_EQ(manager->detectors.size(), 1u);
  // No fixed step has run since `b` was switched off, so `a` has not seen it leave and still
  // counts it as a known partner.
  b->GetGameObject()->SetActive(true);
  FixedStep();
  EXPECT_EQ(Fired(a), 1) << "a partner back while still overlapping does not fire again";
}

// At time scale 0 no fixed step runs, however many frames pass. The overlap made meanwhile is
// found in the first step after the scale returns to 1.
TEST_F(OverlapTest, NothingIsDetectedWhileTimeStands) {
  UIColliderDetector* a = Detector("a", 0, {"b"});
  UIColliderDetector* b = Detector("b", 5, {}, false);
  FixedStep();
  engine::Time::SetTimeScale(0);
  MoveTo(b, 0.5f);
  FixedStep(3);
  EXPECT_EQ(Fired(a), 0);
  engine::Time::SetTimeScale(1);
  FixedStep();
  EXPECT_EQ(Fired(a), 1);
}

// A trigger that destroys its own detector and registers a new one mid-walk.
class ReshapingTrigger : public DoTrigger {
 public:
  void Trigger() override {
    engine::GameObject* spare = engine::GameObject::Create("spare");
    spare->AddComponent<engine::BoxCollider2D>();
    spare->AddComponent<UIColliderDetector>();
    // Must stay the last statement: it destroys the object this trigger sits on, and the trigger
    // with it.
    engine::DestroyImmediate(GetGameObject());
  }
};

// `a` registers first, so its trigger runs while the manager still has `b` to visit. By then `a`
// is gone and the spare has joined the list. `b` must not record the destroyed partner although it
// lists its ID, and the second step walks the changed list once more.
TEST_F(OverlapTest, TriggersMayChangeTheListWhileItIsWalked) {
  UIColliderDetector* a = Detector("a", 0, {"b"}, false);
  a->triggers = {a->GetGameObject()->AddComponent<ReshapingTrigger>()};
  UIColliderDetector* b = Detector("b", 0.5f, {"a"});
  FixedStep();
  EXPECT_EQ(UIColliderDetectorManager::Instance()->detectors.size(), 2u);  // b and the spare
  EXPECT_TRUE(b->otherColliders.empty());
  FixedStep();
}

// The contact detector over the physics' trigger contacts, of 2D colliders (false) or 3D ones (true).
class ContactDetectorTest : public OverlapTest, public ::testing::WithParamInterface<bool> {};

// Three objects touch the watcher, but only "friend" is listed: "stranger" has another ID and
// "plain" has no detector to carry one. The exit side filters the same way, so the stranger
// leaving fires nothing and the friend leaving fires once.
TEST_P(ContactDetectorTest, FiresOnlyForListedPartners) {
  // The lambda can do without a capture because GetParam() is a static member.
  auto make = [](const std::string& id, float x, bool detector) {
    auto* go = engine::GameObject::Create(id);
    go->GetTransform()->SetPosition({x, 0, 0});
    if (GetParam())
      go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    else
      go->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    // The cast gives both return statements the same type, which the lambda's deduced return type
    // requires.
    if (!detector) return static_cast<ColliderDetector*>(nullptr);
    auto* d = go->AddComponent<ColliderDetector>();
    d->myID = id;
    return d;
  };
  ColliderDetector* watcher = make("watcher", 0, true);
  watcher->otherIDs = {"friend"};
  auto* enter = watcher->GetGameObject()->AddComponent<CountingTrigger>();
  auto* exit = engine::GameObject::Create("exit")->AddComponent<CountingTrigger>();
  watcher->triggers = {enter};
  watcher->triggersExit = {exit};
  ColliderDetector* other = make("friend", 0.5f, true);
  make("plain", -0.5f, false);
  ColliderDetector* stranger = make("stranger", 0.2f, true);
  FixedStep();
  EXPECT_EQ(enter->count, 1) << "only the listed partner";
  stranger->GetTransform()->SetPosition({9, 0, 0});
  FixedStep();
  EXPECT_EQ(exit->count, 0);
  other->GetTransform()->SetPosition({9, 9, 0});
  FixedStep();
  EXPECT_EQ(exit->count, 1);
}

INSTANTIATE_TEST_SUITE_P(Colliders, ContactDetectorTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "3D" : "2D"; });

TEST_F(OverlapTest, DragManagerMovesTheFirstPickedObject) {
  auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->GetGameObject()->SetTag("MainCamera");
  camera->SetOrthographic(true);
  camera->GetTransform()->SetPosition({0, 0, -10});
  auto* manager = engine::GameObject::Create("manager")->AddComponent<DragAndDropObjectManager>();
  auto draggable = [](float x) {
    auto* go = engine::GameObject::Create("drag");
    go->GetTransform()->SetPosition({x, 0, 3});
    go->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
    return go->AddComponent<DragAndDropObject>();
  };
  DragAndDropObject* first = draggable(0);
  DragAndDropObject* second = draggable(0);
  Step();
  ASSERT_EQ(manager->listDragAndDropObject.size(), 2u);
  // Disabling and enabling again must leave one entry for `second`, not two, and must not put it
  // ahead of `first`, which is picked below.
  second->SetEnabled(false);
  second->SetEnabled(true);
  EXPECT_EQ(manager->listDragAndDropObject.size(), 2u);

  const engine::Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
  const engine::Vector3 target = camera->WorldToScreenPoint({1.5f, 2, 0});
  engine::InputState& input = engine::Input::State();
  input.PushMouseMove({centre.x, centre.y});
  input.PushMouseButtonDown(0);
  Step();
  input.PushMouseMove({target.x, target.y});
  Step();
  EXPECT_NEAR(first->GetTransform()->Position().x, 1.5f, 1e-3f);
  EXPECT_NEAR(first->GetTransform()->Position().y, 2, 1e-3f);
  EXPECT_EQ(first->GetTransform()->Position().z, 0) << "depth 0";
  EXPECT_EQ(second->GetTransform()->Position().x, 0);
  input.PushMouseButtonUp(0);
  Step();
  // Queued only after the release has had its own frame, because in that frame the drag still
  // follows the pointer. Moving back to the centre earlier would take the object along.
  input.PushMouseMove({centre.x, centre.y});
  Step();
  EXPECT_NEAR(first->GetTransform()->Position().x, 1.5f, 1e-3f) << "released";
}

}  // namespace
}  // namespace tapline
