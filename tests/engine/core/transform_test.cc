/*
 * Checks how transforms combine local values with those of their parents, how reparenting treats
 * placement, and how objects are found by name, path and sibling index. The objects live in the
 * test world of the fixture, and world values are read back through the parent chain after local
 * ones are set.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

using TransformTest = testing::WorldTest;

// Rotation and scaling leave small rounding errors in floats, so vectors are compared per
// component with a tolerance.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, WorldPlacementFollowsParentChain) {
  auto* parent = GameObject::Create("parent")->GetTransform();
  auto* child = GameObject::Create("child")->GetTransform();
  child->SetParent(parent);
  parent->SetPosition({10, 0, 0});
  parent->SetLocalEulerAngles({0, 0, 90});
  parent->SetLocalScale({2, 2, 1});
  child->SetLocalPosition({1, 0, 0});
  // The local point (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees about z to (0, 2, 0),
  // then moved by 10 in x.
  ExpectNear(child->Position(), {10, 2, 0});
  ExpectNear(child->LossyScale(), {2, 2, 1});
  ExpectNear(parent->InverseTransformPoint(child->Position()), {1, 0, 0});
  EXPECT_NEAR(child->EulerAngles().z, 90, 1e-3f);
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
  auto* parent = GameObject::Create("parent")->GetTransform();
  parent->SetPosition({5, 5, 0});
  parent->SetLocalScale({2, 2, 2});
  auto* a = GameObject::Create("a")->GetTransform();
  a->SetPosition({1, 1, 0});
  a->SetParent(parent, true);
  ExpectNear(a->Position(), {1, 1, 0});
  // World scale 1 under a parent scaled by 2 needs a local scale of 0.5.
  ExpectNear(a->LocalScale(), {0.5f, 0.5f, 0.5f});

  auto* b = GameObject::Create("b")->GetTransform();
  b->SetLocalPosition({1, 1, 0});
  b->SetParent(parent, false);
  ExpectNear(b->LocalPosition(), {1, 1, 0});
  // Here the local values stay, so the object moves in the world: 5 + 1 * 2 = 7 on x and y.
  ExpectNear(b->Position(), {7, 7, 0});
}

TEST_F(TransformTest, ZeroScaleIsAllowed) {
  auto* t = GameObject::Create("flat")->GetTransform();
  t->SetLocalScale({1, 1, 0});
  // A scale of 0 has no inverse, so z comes back as 0 rather than infinite, and x and y are not
  // disturbed.
  ExpectNear(t->InverseTransformPoint({2, 3, 4}), {2, 3, 0});
}

TEST_F(TransformTest, SiblingOrderAndPaths) {
  auto* root = GameObject::Create("UnlockGroup")->GetTransform();
  auto* a = GameObject::Create("A")->GetTransform();
  auto* b = GameObject::Create("Highscore")->GetTransform();
  auto* c = GameObject::Create("C")->GetTransform();
  for (auto* t : {a, b, c}) t->SetParent(root);
  EXPECT_EQ(root->Find("Highscore"), b);
  EXPECT_EQ(GameObject::Find("UnlockGroup/Highscore"), b->GetGameObject());
  EXPECT_EQ(GameObject::Find("Highscore"), b->GetGameObject());
  EXPECT_EQ(root->Find("Nope"), nullptr);
  c->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), c);
  // The order is now C, A, Highscore. Moving A last then gives C, Highscore, A, which puts it at
  // index 2.
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  a->SetAsLastSibling();
  EXPECT_EQ(root->GetChild(2), a);
  // A parent inside the own subtree is refused.
  root->SetParent(a);
  EXPECT_EQ(root->Parent(), nullptr);
}

TEST_F(TransformTest, FindSkipsInactiveUnlessAsked) {
  auto* hidden = GameObject::Create("IconsAds");
  hidden->SetActive(false);
  EXPECT_EQ(GameObject::Find("IconsAds"), nullptr);
  // Unlike GameObject::Find, this lookup includes inactive objects by default; passing false
  // leaves them out.
  EXPECT_EQ(FindObjectByName("IconsAds"), hidden);
  EXPECT_EQ(FindObjectByName("IconsAds", false), nullptr);
}

}  // namespace
}  // namespace engine
